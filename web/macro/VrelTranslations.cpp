/*
 * Maps a value through a translation file: the file is located and parsed, the topic picks one
 * Translation element, and its Type decides how the options are used. All three kinds walk the
 * options through forEachOption, whose callback ends the walk by answering true. The outcome
 * travels only through the result parameter, which each kind fills with a fallback before it looks
 * at an option.
 */
#include "web/macro/VrelTranslations.h"

#include "foundation/Exception.h"
#include "foundation/FloatPicture.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtils.h"
#include "platform/Paths.h"
#include "web/macro/ScriptFiles.h"
#include "web/xmldoc/TvkXMLDocument.h"

namespace {

// Calls f with each "Option" child of the translation, in document order, until it
// answers true.
template <class F>
void forEachOption(TtvkXMLNode& translation, F&& f) {
  TtvkXMLNode* option = translation.FindChild(QStringLiteral("Option"));
  while (option) {
    if (f(*option)) break;
    TtvkXMLNode* next = translation.NextSiblingByName(option);
    translation.ReleaseNode(option);
    option = next;
  }
}

}  // namespace

bool TVrelTranslations::Translate(const QString& fileName, const QString& topic, const QString& value,
                                  QString& result, const QString& defaultValue) {
  // An empty name names no file (under Translations it would be the folder itself).
  const QStringList names{fileName,
                          platform::programFolder() + QStringLiteral("Data\\Scripts\\Translations\\") + fileName};
  const TScriptDataFile file = fileName.isEmpty() ? TScriptDataFile() : ReadScriptDataFile(names, TScriptText::Xml);
  // Stored before the early return, so that FilesNotRead describes this call even when no usable
  // file was found.
  filesNotRead_ = file.NotRead;
  if (!file.Found) return false;
  TtvkXMLDocument document;
  document.LoadFromBytes(file.Bytes, file.Path);
  TtvkXMLNode* root = document.GetRoot();
  TtvkXMLNode* translation =
      root->FindElementByAttributeValue(QStringLiteral("Translation"), QString(), QStringLiteral("id"), topic);
  if (!translation) throw Exception(QStringLiteral("The specificed Translation was not found: ") + topic);
  const QString type = translation->GetNodeText(QStringLiteral("Type"));
  const QString kind = UpperCaseAZ(type);
  // A Translation without a Type is handled as Simple.
  if (kind.isEmpty() || kind == QLatin1String("SIMPLE")) {
    // The fallback here is the value itself, not defaultValue: a value without an option passes
    // through unchanged.
    result = value;
    const QString wanted = UpperCaseAZ(value);
    forEachOption(*translation, [&](TtvkXMLNode& option) {
      if (UpperCaseAZ(option.GetAttribute(QStringLiteral("id"))) != wanted) return false;
      result = option.GetNodeText(QStringLiteral("Value"));
      return true;
    });
  } else if (kind == QLatin1String("NUMERICRANGE")) {
    // defaultValue stands when the value is no integer or no range holds it.
    result = defaultValue;
    QString x = TrimControls(value);
    if (x.isEmpty()) x = QStringLiteral("0");
    if (IsValidInteger(x)) {
      const double number = StrToInt(x);
      forEachOption(*translation, [&](TtvkXMLNode& option) {
        const double from = TextToFloat(option.GetNodeText(QStringLiteral("From")));
        const double to = TextToFloat(option.GetNodeText(QStringLiteral("To")));
        // Both ends belong to the range and the first fitting option wins: with From 1 and To 5, 5
        // is taken, while 6 moves on to the next option.
        if (from > number || number > to) return false;
        result = option.GetNodeText(QStringLiteral("Value"));
        return true;
      });
    }
  } else if (kind == QLatin1String("SUBSTITUTE")) {
    result = defaultValue;
    forEachOption(*translation, [&](TtvkXMLNode& option) {
      // An empty text to find would never end the replacing.
      const QString find = option.GetAttribute(QStringLiteral("id"));
      if (!find.isEmpty()) result = ReplaceAll(result, find, option.GetNodeText(QStringLiteral("Value")));
      // Answering false keeps the walk going, so each option works on the outcome of the one
      // before: with "a" to "b" followed by "b" to "c", the text "a" ends as "c".
      return false;
    });
  } else {
    throw Exception(QStringLiteral("The Translation \"%1\" has an unknown Type \"%2\".").arg(topic, type));
  }
  return false;
}
