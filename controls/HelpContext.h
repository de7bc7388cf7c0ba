#pragma once
// Showing the application help for a help context. The program has no help file yet, so
// by default nothing shows; a help viewer (or a test) installs its own function.
#include <functional>

namespace kit {

void ShowHelpContext(int context);
// Installs a function (an empty one puts back the silent default); answers the previous one.
std::function<void(int)> SetHelpFunction(std::function<void(int)> help);

}  // namespace kit
