/*
 * Builds the list of scripts to offer and marks the one to preselect. LoadScriptList first settles
 * the source: an active catalogue goes to addProviders, which takes the entries of a single kind,
 * and otherwise addFolderScripts lists the folder. Both append to the same TScriptList, so the
 * selection is worked out once, afterwards, by caption.
 */
#include "web/macro/ScriptCatalogue.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/FileUtils.h"
#include "foundation/StringUtils.h"
#include "platform/Paths.h"
#include "web/xmldoc/TvkXMLDocument.h"

namespace {

const QString kCatalogue = QStringLiteral("Script_List.xml");

void addProviders(TtvkXMLDocument& catalogue, int kind, QString& title, TScriptList& list) {
  TtvkXMLNode* root = catalogue.GetRoot();
  TtvkXMLNode* type = root->FindElementByChildValue(QStringLiteral("Types/Type"), QStringLiteral("ID"),
                                                    QString::number(kind));
  if (!type) return;
  title = type->GetNodeText(QStringLiteral("Title"));
  TtvkXMLNode* provider = type->FindChild(QStringLiteral("Provider"));
  while (provider) {
    list.Entries.push_back({provider->GetNodeText(QStringLiteral("Path")), provider->GetNodeText(QStringLiteral("Name"))});
    // The successor is looked up from the current node, so this has to come before that node is
    // released.
    TtvkXMLNode* next = type->NextSiblingByName(provider);
    type->ReleaseNode(provider);
    provider = next;
  }
}

void addFolderScripts(const QString& folder, TScriptList& list) {
  // "*.xml" without regard to case, so "*.XML" files are offered too.
  const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
  for (const QString& name : names) {
    if (!name.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive)) continue;
    // The catalogue lies in the same folder and ends in ".xml" too, but is no script to run.
    if (name.compare(kCatalogue, Qt::CaseInsensitive) == 0) continue;
    list.Entries.push_back({name, StripFileExt(name)});
  }
}

}  // namespace

TScriptList LoadScriptList(const QString& scriptsFolder, const QString& selectedScript, int kind, QString& title) {
  TScriptList list;
  QString folder = scriptsFolder;
  if (!folder.isEmpty() && !platform::isPathSeparator(folder.back())) folder += QLatin1Char('/');
  const QString local = platform::resolveCaseInsensitive(folder);
  const QString cataloguePath = platform::resolveCaseInsensitive(folder + kCatalogue);
  TtvkXMLDocument catalogue;
  bool active = false;
  if (kind > 0 && QFileInfo(cataloguePath).isFile()) {
    catalogue.Load(cataloguePath);
    TtvkXMLNode* element = catalogue.FindNode(QStringLiteral("Active"));
    if (element) {
      // Any text other than "0" switches the catalogue on, even an empty element; without the
      // element active stays false.
      active = TrimControls(element->GetText()) != QLatin1String("0");
      catalogue.ReleaseNode(element);
    }
  }
  // An active catalogue that lacks the kind gives an empty list: the folder is not tried as a
  // second choice.
  if (active) {
    addProviders(catalogue, kind, title, list);
  } else {
    addFolderScripts(local, list);
  }
  if (list.Entries.empty()) return list;
  if (selectedScript.isEmpty()) {
    list.Selected = 0;
  } else {
    // The first of several equal captions wins; without a match Selected keeps its -1.
    for (size_t i = 0; i < list.Entries.size(); ++i)
      if (list.Entries[i].Caption.compare(selectedScript, Qt::CaseInsensitive) == 0) {
        list.Selected = int(i);
        break;
      }
  }
  return list;
}
