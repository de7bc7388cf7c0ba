#pragma once
// The rating input without a window: every value kept in memory, so a quote rates, saves
// and restores its inputs with no widget at all. TModelControlOwner makes these controls
// for TControlInterface::LoadControls.
#include <QStringList>
#include <vector>

#include "foundation/NumEditText.h"
#include "rating/InputControl.h"

class TModelInputControl final : public TInputControl {
 public:
  TModelInputControl(TInputKind kind, QString name) : TInputControl(kind, std::move(name)) {}

  QString Text() const override;
  void SetText(const QString& text) override;
  double Value() const override;
  void SetValue(double value) override;
  bool Checked() const override { return checked_; }
  void SetChecked(bool checked) override;

  int ItemCount() const override { return int(items_.size()); }
  QString ItemText(int index) const override;
  const TComboItemData* ItemData(int index) const override;
  void AddItem(const QString& text, std::unique_ptr<TComboItemData> data = nullptr) override;
  void DeleteItem(int index) override;
  void ClearItems() override;
  int ItemIndex() const override { return itemIndex_; }
  void SetItemIndex(int index) override;

  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool value) override { enabled_ = value; }
  bool Visible() const override { return visible_; }
  void SetVisible(bool value) override { visible_ = value; }
  bool ReadOnly() const override { return readOnly_; }
  void SetReadOnly(bool value) override { readOnly_ = value; }
  QRect Bounds() const override { return bounds_; }
  void SetBounds(const QRect& bounds) override { bounds_ = bounds; }
  void SetFocus() override { focused_ = true; }
  void SelectText(int start, int length) override;

  // What the window would keep for the kind. A currency edit keeps its text and value by
  // the window's rule (NumEditText.h) with DecimalPlaces and ZeroEmpty; the others are kept
  // for reading back only.
  int TabOrder = 0;
  int MaxLength = 0;
  unsigned DecimalPlaces = 2;
  bool ZeroEmpty = true;
  QString DisplayFormat;
  QString EditMask;

  bool HasFocus() const { return focused_; }
  int SelStart() const { return selStart_; }
  int SelLength() const { return selLength_; }

 private:
  TNumEditShape Shape() const { return {DecimalPlaces, ZeroEmpty, {}}; }
  void Show(const TNumEditContent& content);

  struct Item {
    QString text;
    std::unique_ptr<TComboItemData> data;
  };
  QString text_;
  double value_ = 0;
  bool checked_ = false;
  std::vector<Item> items_;
  int itemIndex_ = -1;
  bool enabled_ = true;
  bool visible_ = true;
  bool readOnly_ = false;
  bool focused_ = false;
  int selStart_ = 0;
  int selLength_ = 0;
  QRect bounds_;
};

// Makes TModelInputControls set up from their rows as the window would set up its
// controls.
class TModelControlOwner final : public IInputControlOwner {
 public:
  std::unique_ptr<TInputControl> CreateControl(const TControlSpec& spec, bool threeD) override;
};

// The owner a quote without a window loads its inputs with.
IInputControlOwner& WindowlessControlOwner();

// The number a text holds for a rating input: blanks, the currency string and thousands
// separators ignored; "" is 0. False when it is not a number (infinities and NaN are none).
bool InputNumberOfText(const QString& text, double& value);
