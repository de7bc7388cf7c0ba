#pragma once
// The one place where the controls' texts could be translated; today they pass through.
#include <QString>

namespace kit {

inline QString ResStr(const QString& text) { return text; }

}  // namespace kit
