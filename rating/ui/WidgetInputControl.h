#pragma once
// A rating input as a real control on the quote-detail window: QLabel, a drop-down-list
// QComboBox, a masked QLineEdit, QListWidget, QLineEdit, TCurrencyEdit, QCheckBox or
// QPushButton by its kind. The agent's actions run the handlers of TInputControl
// (choosing an entry OnChange, leaving an edit OnExit, clicking OnClick, entering or
// clicking an edit OnEnter / OnClick); an exception of a handler is shown as an error box.
// Setting values from code runs none. The control deletes its widget; a widget that went
// with its window leaves a control that reads as empty.
#include <QPointer>
#include <QWidget>
#include <vector>

#include "rating/InputControl.h"

class TCurrencyEdit;

class TWidgetInputControl final : public TInputControl {
 public:
  // Takes the widget (already of the right class for the kind).
  TWidgetInputControl(TInputKind kind, QString name, QWidget* widget);
  ~TWidgetInputControl() override;

  QWidget* Widget() const { return widget_; }

  QString Text() const override;
  void SetText(const QString& text) override;
  double Value() const override;
  void SetValue(double value) override;
  bool Checked() const override;
  void SetChecked(bool checked) override;

  int ItemCount() const override;
  QString ItemText(int index) const override;
  const TComboItemData* ItemData(int index) const override;
  void AddItem(const QString& text, std::unique_ptr<TComboItemData> data = nullptr) override;
  void DeleteItem(int index) override;
  void ClearItems() override;
  int ItemIndex() const override;
  void SetItemIndex(int index) override;

  QString Caption() const override { return Text(); }
  bool Enabled() const override;
  void SetEnabled(bool value) override;
  // The control's own visibility (shown on a visible window).
  bool Visible() const override;
  void SetVisible(bool value) override;
  bool ReadOnly() const override;
  void SetReadOnly(bool value) override;
  QRect Bounds() const override;
  void SetBounds(const QRect& bounds) override;
  void SetFocus() override;
  void SelectText(int start, int length) override;

 private:
  class Events;
  void Connect();
  // Runs a handler for an event of the agent, unless code is changing the widget.
  void FireFromWidget(const THandler& handler);

  QPointer<QWidget> widget_;
  std::vector<std::unique_ptr<TComboItemData>> data_;  // beside the list's entries
  int quiet_ = 0;                                      // > 0 while code changes the widget
};
