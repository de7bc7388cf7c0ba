#pragma once
// The fixed texts of a form's artwork: the "FORM TEXT" sections of the .crd file.
#include <QByteArray>

#include "output/forms/FormItems.h"

enum class TTextAlign : quint8 { Left = 0, Spread = 1, Centred = 2, Continued = 3 };

class TTextItem : public TFormItem {
 public:
  static constexpr quint8 Underlined = 4;

  float PointSize = 0;
  bool Bold = false;
  bool Italic = false;
  bool White = false;
  QString OffsetExpression;  // evaluated when drawn
  int Baseline = 0;          // 1/600 inch
  int BoxWidth = 0;          // 1/1000 inch
  QString Text;
  QByteArray Styles;  // one per character of Text: Underlined or 0
  TTextAlign Align = TTextAlign::Left;
  int Previous = 0;  // sequence number of the text record before it
  QString FontName;
};

class TTextItems : public TFormItemList<TTextItem> {
 public:
  using TFormItemList::TFormItemList;
  void Parse(const TCrdFile& file) override;
};

// The attributes token (point size x 100 and two style letters) of a text line or of an
// offset term's font descriptor; false when it is not one.
bool ParseTextAttributes(const QString& token, float& pointSize, bool& bold, bool& italic, bool& white);
