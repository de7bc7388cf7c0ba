#pragma once
// A numeric edit with an up/down button at its right edge: a diagonal spin button or the
// standard up-down pair. Up and Down keys step too; the value is kept within MinValue and
// MaxValue (unless they are equal) and written back on leaving the field.
#include <QLineEdit>
#include <functional>

#include "controls/Alignment.h"
#include "controls/SpinRules.h"

class TKitSpinButton;
class TKitUpDown;

enum class TSpinButtonKind { bkStandard, bkDiagonal };

class TKitSpinEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TKitSpinEdit(QWidget* parent = nullptr);
  ~TKitSpinEdit() override;

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  double MinValue() const { return minValue_; }
  void SetMinValue(double value) { minValue_ = value; }
  double MaxValue() const { return maxValue_; }
  void SetMaxValue(double value) { maxValue_ = value; }
  double Increment() const { return increment_; }
  void SetIncrement(double value) { increment_ = value; }
  int Decimal() const { return decimal_; }
  void SetDecimal(int value);
  bool EditorEnabled() const { return editorEnabled_; }
  void SetEditorEnabled(bool value) { editorEnabled_ = value; }
  TValueType ValueType() const { return valueType_; }
  void SetValueType(TValueType value);
  bool ArrowKeys() const { return arrowKeys_; }
  void SetArrowKeys(bool value);
  TSpinButtonKind ButtonKind() const { return buttonKind_; }
  void SetButtonKind(TSpinButtonKind value);
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool value) { autoSelect_ = value; }

  // Read from the text (MinValue when it does not convert); written clamped.
  double Value() const;
  void SetValue(double value);

  TKitSpinButton* SpinButton() const { return button_; }
  TKitUpDown* UpDown() const { return upDown_; }

  // A step up or down; only a beep when read-only.
  void UpClick();
  void DownClick();

  int MinimumHeight() const;

  std::function<void()> OnChange;
  std::function<void()> OnTopClick;
  std::function<void()> OnBottomClick;
  std::function<void()> OnExit;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;

 private:
  void Step(double delta, const std::function<void()>& after);
  void RecreateButton();
  void ResizeButton();

  TAlignment alignment_ = TAlignment::taLeftJustify;
  double minValue_ = 0;
  double maxValue_ = 0;
  double increment_ = 1;
  int decimal_ = 2;
  bool changing_ = false;
  bool editorEnabled_ = true;
  TValueType valueType_ = TValueType::vtInteger;
  TKitSpinButton* button_ = nullptr;
  QWidget* buttonHolder_ = nullptr;
  bool arrowKeys_ = true;
  TSpinButtonKind buttonKind_ = TSpinButtonKind::bkDiagonal;
  TKitUpDown* upDown_ = nullptr;
  bool autoSelect_ = true;
};
