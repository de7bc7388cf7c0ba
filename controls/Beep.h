#pragma once
// The system's default beep, by which controls report a rejected key or click. One
// replaceable function, so tests can count beeps instead of hearing them.
#include <functional>

namespace kit {

// Sounds the beep through the installed function (QApplication::beep by default).
void Beep();
// Installs a function (an empty one puts back the default); answers the previous one.
std::function<void()> SetBeepFunction(std::function<void()> beep);

}  // namespace kit
