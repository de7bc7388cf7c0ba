#pragma once
// The stored file-dialog filter ("All files (*.*)|*.*|DBase Files (*.DBF)|*.dbf": pairs of
// description and ";"-separated patterns) as Qt's file dialog takes it: "All files (*)" and
// "DBase Files (*.dbf *.DBF)". Patterns are matched by case here, so each extension is
// offered in lower and upper case; "*.*" means every file.
#include <QString>

namespace kit {

QString QtFileFilter(const QString& filter);

}  // namespace kit
