#pragma once
// The button of an edit-with-button. A press while the pop-up is open closes it
// (accepting) and swallows the click that follows, so the pop-up does not reopen.
#include "controls/KitSpeedButton.h"

class TCustomComboEdit;

class TEditButton : public TKitSpeedButton {
  Q_OBJECT

 public:
  TEditButton(TCustomComboEdit* editor, QWidget* parent);
  void Click() override;
  bool NoAction() const { return noAction_; }

 protected:
  void LeftButtonDown(const QPoint& pos) override;
  void PaintButton(QPainter& painter) override;

 private:
  TCustomComboEdit* editor_;
  bool noAction_ = false;
};
