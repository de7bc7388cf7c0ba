#pragma once
// The calendar's navigation button: a speed button in the old flat style that repeats its
// click while held.
#include "controls/KitSpeedButton.h"

class TKitTimerSpeedButton : public TKitSpeedButton {
  Q_OBJECT

 public:
  explicit TKitTimerSpeedButton(QWidget* parent = nullptr);
};
