/*
 * Presets style and repeat in the constructor, adding no other behaviour.
 */
#include "controls/KitTimerSpeedButton.h"

TKitTimerSpeedButton::TKitTimerSpeedButton(QWidget* parent) : TKitSpeedButton(parent) {
  SetStyle(TButtonStyle::bsWin31);
  SetAllowTimer(true);
}
