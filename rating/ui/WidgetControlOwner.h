#pragma once
// Makes the rating inputs of a control set as real controls on a panel of the
// quote-detail window, set up as their kinds say, in the tab order of their rows.
// Hand it to TControlInterface::LoadControls; it must outlive the loading only.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "rating/InputControl.h"

class QLineEdit;

class TWidgetControlOwner final : public IInputControlOwner {
 public:
  explicit TWidgetControlOwner(QWidget* panel) : panel_(panel) {}

  std::unique_ptr<TInputControl> CreateControl(const TControlSpec& spec, bool threeD) override;

  QWidget* Panel() const { return panel_; }

  // Called with every edit made (plain, masked or currency), after its row has set it up:
  // the window binds it further, to the field its value is saved in.
  std::function<void(QLineEdit& edit, const TControlSpec& spec)> BindEdit;

 private:
  QWidget* MakeWidget(const TControlSpec& spec, bool threeD) const;
  // Chains the tab order of the controls made so far by their rows' Tab_Order.
  void ApplyTabOrder();

  QPointer<QWidget> panel_;
  struct Ordered {
    int tabOrder;
    QPointer<QWidget> widget;
  };
  std::vector<Ordered> tabbed_;
};
