#pragma once
// A fillable field of a form page: its record from the .crf file, its value and the flags
// the viewer keeps for it.
#include <QPoint>
#include <QString>
#include <vector>

#include "output/forms/FieldItems.h"
#include "output/forms/FormGraphic.h"

class TFormField : public TFormGraphic {
 public:
  // Bounds and origin converted to page units (vertical values x 10 / 6).
  explicit TFormField(const TFieldItem& record);

  void Draw(TCanvas& canvas, const TFormDrawContext& context) const override;

  const QString& Name() const { return name_; }
  // A circle box whose trimmed name holds "_" takes the text after the first "_" as its
  // value (the choice it stands for).
  void SetName(const QString& name);
  // Read-only by its flag or as a "MAP:" mirror of another field.
  bool IsReadOnly() const { return ReadOnlyFlag || name_.startsWith(QStringLiteral("MAP:")); }
  // The trimmed description, else the trimmed name.
  QString DisplayName() const;
  // For the rules: a trimmed value, or a circled circle box.
  bool HasRuleValue() const;
  bool IsCheckLike() const { return Kind == TFieldKind::CheckBox || Kind == TFieldKind::Radio; }

  QString Value;
  QPoint Origin;
  int FieldNumber = 0;
  TFieldKind Kind = TFieldKind::Text;
  int LinkedNumber = 0;
  TFormField* Linked = nullptr;
  bool Required = false;
  QString Description;
  int MaxLength = 0;
  bool AutoAdvance = false;
  int CaseConversion = 0;
  int Filter = 0;
  int Page = 0;
  mutable int CharLimit = 0;
  bool ReadOnlyFlag = false;
  std::vector<TFormField*> Mirrors;
  bool Circled = false;
  bool NameView = false;
  bool Bold = false;
  bool Filled = false;
  bool FieldsOnly = false;

 private:
  QString name_;
};

class TFormDrawContext;
class TCanvas;
// Sets the font values are drawn in: "Courier New" of the field height + 3 (circle boxes:
// the circle font, else "Courier New" of 138), bold with the bold flag except circle boxes;
// the outside output draws it at 0.85 of that as a character height.
void SetFieldFont(TCanvas& canvas, const TFormField& field, const TFormDrawContext& context);
// How many leading characters of the value fit in the field's width in the canvas's font
// (circle boxes: all).
int FieldCharLimit(const TFormField& field, TCanvas& canvas);
