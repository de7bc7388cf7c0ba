#pragma once
// A fixed text of a form page. Its start x is an expression of tenths of an inch and of
// text widths ("LNWIDTH"), parsed when the form loads so that a damaged one is reported
// then and drawing never fails.
#include <QString>
#include <vector>

#include "output/forms/FormGraphic.h"
#include "output/forms/TextItems.h"

// The messages of damaged drawing data.
extern const char* const kFormCorrupt;             // the first two sentences
QString FormCorruptMessage(const QString& detail);  // with "  Error in ..." when given

struct TOffsetTerm {
  int Sign = 1;
  bool IsWidth = false;
  int Value = 0;  // 1/1000 inch, for a number
  float PointSize = 0;
  bool Bold = false;
  QString Text;  // measured in Arial
};

// Raises EFormCorrupt with the exact message for a damaged expression.
std::vector<TOffsetTerm> ParseOffsetExpression(const QString& expression);

class TAcordFormText : public TFormGraphic {
 public:
  explicit TAcordFormText(const TTextItem& record);
  void Draw(TCanvas& canvas, const TFormDrawContext& context) const override;
  // Where the text ends: its start plus its width, or plus the box for spread and
  // centred texts.
  int EndPosition(TCanvas& canvas, const TFormDrawContext& context) const;
  int StartX(TCanvas& canvas) const;

  TTextItem Record;
  std::vector<TOffsetTerm> Offset;
  TAcordFormText* Previous = nullptr;  // the text it continues

 private:
  int FontHeight(const TFormDrawContext& context) const;
  // Sets the text's font (underlined or not) on the canvas.
  void SetFont(TCanvas& canvas, const TFormDrawContext& context, bool underline) const;
  int TextWidth(TCanvas& canvas, const TFormDrawContext& context) const;
};
