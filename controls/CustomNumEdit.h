#pragma once
// The numeric field: holds a value, lets the user type only text that stays a number
// within the range and decimal places, shows the plain number while focused and the
// value through DisplayFormat while not. The rules live in NumEditRules.h; this is the
// window around them.
#include "controls/CustomComboEdit.h"
#include "controls/NumEditRules.h"

class TCustomNumEdit : public TCustomComboEdit {
  Q_OBJECT

 public:
  explicit TCustomNumEdit(QWidget* parent = nullptr);

  // Reads the edit text first; a text that does not convert gives MinValue silently.
  double Value() const;
  // Clamped, then shown.
  void SetValue(double value);
  // The raw edit text ("1234.5", or "" for zero with ZeroEmpty).
  QString Text() const { return text(); }
  // Display characters stripped, converted (EConvertError "'x' is not a valid floating
  // point value" otherwise, nothing changed), clamped, stored and shown.
  void SetText(const QString& value);
  double MinValue() const { return range_.MinValue; }
  void SetMinValue(double value);
  double MaxValue() const { return range_.MaxValue; }
  void SetMaxValue(double value);
  unsigned DecimalPlaces() const { return decimalPlaces_; }
  void SetDecimalPlaces(unsigned value);
  QString DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(const QString& value);
  // Whether DisplayFormat differs from the class's own.
  bool DisplayFormatStored() const { return displayFormat_ != ClassDisplayFormat(); }
  bool ZeroEmpty() const { return zeroEmpty_; }
  void SetZeroEmpty(bool value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  bool BeepOnError() const { return beepOnError_; }
  void SetBeepOnError(bool value);
  bool CheckOnExit() const { return checkOnExit_; }
  void SetCheckOnExit(bool value) { checkOnExit_ = value; }
  // The message of the check on exit for a value outside the range, in the words of the
  // field's own kind ("" gives the bounds' message, "Value must be between 0 and 100").
  QString RangeMessage() const { return rangeMessage_; }
  void SetRangeMessage(const QString& value) { rangeMessage_ = value; }
  bool FormatOnEditing() const { return formatOnEditing_; }
  void SetFormatOnEditing(bool value);

  // Text := "" (value 0, clamped).
  void Clear();
  // Rebuilds the edit text from Value and selects it.
  void Reset();

  // The edit text from Value.
  virtual void RefreshEditText();
  virtual QString ClassDisplayFormat() const { return kNumEditDisplayFormat; }
  // Whether typing c at the caret (over the selection) keeps a valid number.
  virtual bool AcceptsChar(QChar c) const;
  // What the field shows while it has no focus.
  virtual QString UnfocusedText() const { return DisplayTextOf(Value(), displayFormat_); }
  // No calculator pop-up is attached in this program; nothing to pass on.
  virtual void UpdatePopupSettings() {}

  std::function<void()> OnExit;

 protected:
  QPixmap DefaultBitmap() const override;
  void Change() override;
  void DoPaste() override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;

  void SetDisplayFormatQuiet(const QString& value) { displayFormat_ = value; }
  bool Editing() const { return editing_; }

 private:
  // Value from the edit text (clamped); EConvertError when it does not convert.
  void ReadValueFromText() const;
  void CheckRangeOnExit() const;
  void RegroupEditText();
  void SetEditText(const QString& s);
  TNumEditShape Shape() const { return {decimalPlaces_, zeroEmpty_, range_}; }
  void ShowContent(const TNumEditContent& content);
  void Beep() const;

  mutable double value_ = 0;
  TNumRange range_;
  unsigned decimalPlaces_ = 2;
  bool beepOnError_ = true;
  bool checkOnExit_ = false;
  bool zeroEmpty_ = true;
  bool formatOnEditing_ = false;
  bool formatting_ = false;
  // Between entering the field and leaving it successfully: the edit shows its own text.
  // A failed exit keeps it set (the field takes the focus back with the text as typed).
  bool editing_ = false;
  TAlignment alignment_ = TAlignment::taRightJustify;
  QString displayFormat_;
  QString rangeMessage_;
};
