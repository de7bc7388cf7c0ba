#pragma once
// Element paths: "Macro/Commands", "/Macro/Commands/" and the like.
#include <QString>

// The first step and the rest: a trailing "/" is added unless present, one leading "/"
// is dropped; first is the text before the first "/", rest the text after it.
void SplitXMLPath(const QString& path, QString& first, QString& rest);
