/*
 * Turns an error code and a text into the message an EtvkXMLDocException carries. Being static,
 * MessageFor can run while the exception's base class is still being constructed.
 */
#include "web/xmldoc/TvkXMLDocException.h"

#include "platform/Paths.h"

QString EtvkXMLDocException::MessageFor(int code, const QString& text) {
  switch (code) {
    case -900:
      // With the text "TtvkXMLDocument" this reads "File name not specified on
      // TtvkXMLDocument.Load".
      return QStringLiteral("File name not specified on %1.%2").arg(text, QStringLiteral("Load"));
    case -901:
      return QStringLiteral("File name not specified on %1.%2").arg(text, QStringLiteral("Save"));
    case -902:
      return QStringLiteral("The specified file (%1) does not exist or could not be found")
          .arg(platform::shownPath(text));
    case -903:
      return QStringLiteral("No source node specified on %1").arg(text);
    case -904:
      return QStringLiteral("Index out of range on %1").arg(text);
    case -905:
      return QStringLiteral("Invalid Node Type for action (%1)").arg(text);
    case -906:
      return QStringLiteral("The specified node path was invalid (%1)").arg(text);
    case -907:
      return QStringLiteral("No parent node available on %1").arg(text);
    default:
      // An unlisted code drops the text: 5 gives "An exception (5) occurred in tvkXMLDoc".
      return QStringLiteral("An exception (%1) occurred in %2").arg(code).arg(QStringLiteral("tvkXMLDoc"));
  }
}
