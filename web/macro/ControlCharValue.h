#pragma once
// Values the web commands type: "%CRLF%", "%LF%" and "%CR%" stand for line ends.
#include <QString>

// The text trimmed and upper-cased (a-z); the three markers give their characters.
QString ControlCharValue(const QString& text);
