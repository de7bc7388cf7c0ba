#include "web/macro/MacroScriptLoader.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "foundation/Exception.h"
#include "foundation/NumberText.h"
#include "platform/Paths.h"
#include "web/macro/Macro.h"
#include "web/macro/MacroBlockCommands.h"
#include "web/macro/MacroCommandInterface.h"
#include "web/macro/MacroGeneralCommands.h"
#include "web/macro/ScriptDocuments.h"
#include "web/xmldoc/TvkXMLDocument.h"

TMacroScriptLoader::TMacroScriptLoader(TMacro& macro, TScriptDocuments& documents, bool include)
    : macro_(macro), documents_(documents), include_(include) {}

TMacroScriptLoader::~TMacroScriptLoader() = default;

TMacroScriptLoader::TScriptFile TMacroScriptLoader::Examine(const QString& scriptsFolder, const QString& fileName) {
  TScriptFile file;
  if (fileName.isEmpty()) {
    file.Reason = QStringLiteral("no file name is given");
    return file;
  }
  return ExamineScriptFile(scriptsFolder + fileName);
}

TMacroScriptLoader::TScriptFile TMacroScriptLoader::LoadFile(const QString& fileName) {
  const TScriptFile file = Examine(macro_.GetScriptsFolder(), fileName);
  if (file.Kind == TScriptFile::NotFound) return file;
  if (file.Kind == TScriptFile::Unreadable)
    throw Exception(QStringLiteral("The script \"%1\" cannot be read: %2.").arg(platform::shownPath(file.Path), file.Reason));
  std::unique_ptr<TScript>& script = scripts_[QFileInfo(file.Path).absoluteFilePath()];
  script = Read(documents_.Load(file.Path), fileName);
  Load(*script);
  return file;
}

void TMacroScriptLoader::LoadDocument(TtvkXMLDocument& document, const QString& fileName) {
  inMemory_.push_back(Read(document, fileName));
  Load(*inMemory_.back());
}

std::unique_ptr<TMacroScriptLoader::TScript> TMacroScriptLoader::Read(TtvkXMLDocument& document,
                                                                      const QString& fileName) {
  auto script = std::make_unique<TScript>();
  script->fileName = fileName;
  script->document = &document;
  TtvkXMLNode* macro = document.FindNode(QStringLiteral("Macro"));
  if (!macro) return script;
  const TtvkNodeRelease release(*document.GetRoot(), macro);
  script->hasMacro = true;
  TtvkXMLNode* commands = macro->FindChild(QStringLiteral("Commands"));
  if (!commands) throw Exception(QStringLiteral("The script \"%1\" has no Commands element.").arg(fileName));
  TtvkXMLNode* node = commands->FindChild(QStringLiteral("Command"));
  for (int number = 1; node; ++number) {
    const QString typeText = node->GetNodeText(QStringLiteral("ObjectType"));
    std::unique_ptr<TMacroCommand> command = macro_.CommandFactory().CreateCommand(StrToIntOrZero(typeText), &macro_);
    if (!command)
      throw Exception(QStringLiteral("Command %1 of the script \"%2\" has no known ObjectType (%3).")
                          .arg(number)
                          .arg(fileName, typeText));
    command->LoadFromXML(*node);
    script->commands.push_back(std::move(command));
    TtvkXMLNode* next = commands->NextSiblingByName(node);
    commands->ReleaseNode(node);
    node = next;
  }
  script->included.assign(script->commands.size(), nullptr);
  return script;
}

// An included script is one of the scripts folder's own: a name that leads out of it, by
// "..", an absolute path or a link, would let a script run any XML file on the machine.
void TMacroScriptLoader::RefuseOutsideScriptsFolder(const QString& fileName) const {
  const QString& scriptsFolder = macro_.GetScriptsFolder();
  const QString written = QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/'));
  const QString folder = QDir::cleanPath(QDir(scriptsFolder).absolutePath());
  // The folder itself (an empty name) is no file and is skipped like a missing one.
  const auto inside = [](const QString& path, const QString& root) {
    return !root.isEmpty() && (path == root || path.startsWith(root + QLatin1Char('/')));
  };
  bool allowed = !QDir::isAbsolutePath(written) && inside(QDir::cleanPath(folder + QLatin1Char('/') + written), folder);
  if (allowed) {
    // The file as it will be read, its links followed; a missing one is skipped anyway.
    const QFileInfo target(platform::resolveCaseInsensitive(scriptsFolder + fileName));
    if (target.exists()) allowed = inside(target.canonicalFilePath(), QDir(folder).canonicalPath());
  }
  if (!allowed)
    throw Exception(QStringLiteral("The included script \"%1\" lies outside the scripts folder, so the script cannot be "
                                   "loaded.")
                        .arg(fileName));
}

// An Include of a file that does not exist brings in nothing and is noted; one of something
// that cannot be read (a folder, a FIFO, a socket, a file the program may not read) refuses
// the script, which would otherwise run without the part it includes.
TMacroScriptLoader::TScript* TMacroScriptLoader::Included(const TScript& script, int number,
                                                          const QString& fileName) {
  // A name met before was checked and read then: the same name brings in the same script.
  if (const auto known = includedByName_.find(fileName); known != includedByName_.end()) return known->second;
  RefuseOutsideScriptsFolder(fileName);
  const TScriptFile file = Examine(macro_.GetScriptsFolder(), fileName);
  const QString include = QStringLiteral("The script \"%1\" includes \"%2\" (command %3), which ")
                              .arg(script.fileName, fileName, QString::number(number));
  if (file.Kind == TScriptFile::NotFound) {
    includesNotFound_ << include + QStringLiteral("was not found") +
                             (file.Reason.isEmpty() ? QString() : QStringLiteral(" (") + file.Reason + QLatin1Char(')')) +
                             QStringLiteral(": nothing is included for it.");
    return nullptr;
  }
  if (file.Kind == TScriptFile::Unreadable)
    throw Exception(include + QStringLiteral("cannot be read: ") + file.Reason +
                    QStringLiteral(". The script cannot be loaded."));
  std::unique_ptr<TScript>& included = scripts_[QFileInfo(file.Path).absoluteFilePath()];
  if (!included) included = Read(documents_.Load(file.Path), fileName);
  includedByName_[fileName] = included.get();
  return included.get();
}

// Counted before anything is copied, each script once: includes that multiply are refused
// at once, however many commands they would make.
std::int64_t TMacroScriptLoader::Count(TScript& script) {
  if (script.expanded >= 0) return script.expanded;
  script.counting = true;
  std::int64_t count = std::int64_t(script.commands.size());
  if (include_)
    for (std::size_t i = 0; i < script.commands.size(); ++i) {
      const auto* include = dynamic_cast<const TMacroIncludeScriptCommand*>(script.commands[i].get());
      if (!include || !include->Enabled) continue;
      TScript* included = Included(script, int(i) + 1, include->FileName);
      if (!included) continue;
      if (included->counting)
        throw Exception(QStringLiteral("The script \"%1\" includes itself.").arg(include->FileName));
      script.included[i] = included;
      count = std::min<std::int64_t>(count + Count(*included), kMaxLoadedCommands + 1);
    }
  script.counting = false;
  script.expanded = std::min<std::int64_t>(count, kMaxLoadedCommands + 1);
  return script.expanded;
}

void TMacroScriptLoader::Load(TScript& script) {
  const int first = macro_.CommandCount();
  Count(script);
  Expand(script);
  if (include_) CheckBlocks(first);
}

void TMacroScriptLoader::Expand(TScript& script) {
  if (script.hasMacro) {
    TtvkXMLNode* macro = script.document->FindNode(QStringLiteral("Macro"));
    const TtvkNodeRelease release(*script.document->GetRoot(), macro);
    if (macro) macro_.LoadHeader(*macro);
  }
  for (std::size_t i = 0; i < script.commands.size(); ++i) {
    if (std::int64_t(origins_.size()) >= kMaxLoadedCommands)
      throw Exception(QStringLiteral("The script \"%1\" has more than %2 commands, so it cannot be loaded.")
                          .arg(script.fileName)
                          .arg(kMaxLoadedCommands));
    macro_.AddCommand(script.commands[i]->Clone());
    origins_.push_back({&script, int(i) + 1});
    TScript* included = script.included[i];
    if (!included) continue;
    if (std::int64_t(origins_.size()) + included->expanded > kMaxLoadedCommands)
      throw Exception(QStringLiteral("The Include of \"%1\" in the script \"%2\" brings the script past %3 commands, so "
                                     "it cannot be loaded.")
                          .arg(included->fileName, script.fileName)
                          .arg(kMaxLoadedCommands));
    Expand(*included);
  }
}

void TMacroScriptLoader::RefuseCommand(int index, const QString& what) const {
  const TOrigin& origin = origins_[std::size_t(index)];
  throw Exception(QStringLiteral("Command %1 of the script \"%2\" is %3, so the script cannot be run.")
                      .arg(origin.number)
                      .arg(origin.script->fileName, what));
}

// The blocks as the run finds them: every If or While opens one, every End If or While End
// closes the innermost. A While whose block no While End closes would run its body once
// without a word, a While End with no While to go back to stops the run halfway, and an
// End If with nothing to close is a block gone wrong. An If left open runs to the end of
// the script, as it always has.
void TMacroScriptLoader::CheckBlocks(int first) const {
  struct TOpen {
    int index;
    bool isWhile;
  };
  std::vector<TOpen> open;
  for (int k = first; k < macro_.CommandCount(); ++k) {
    const TMacroCommand* command = macro_.Command(k);
    if (dynamic_cast<const TMacroIfCommand*>(command)) {
      open.push_back({k - first, dynamic_cast<const TMacroWhileCommand*>(command) != nullptr});
      continue;
    }
    if (!dynamic_cast<const TMacroEndIfCommand*>(command)) continue;
    const bool whileEnd = dynamic_cast<const TMacroWhileEndCommand*>(command) != nullptr;
    if (open.empty())
      RefuseCommand(k - first, whileEnd ? QStringLiteral("a While End with no While before it")
                                        : QStringLiteral("an End If with no If before it"));
    const TOpen closed = open.back();
    open.pop_back();
    if (whileEnd && !closed.isWhile) RefuseCommand(k - first, QStringLiteral("a While End that closes an If"));
    if (!whileEnd && closed.isWhile) RefuseCommand(closed.index, QStringLiteral("a While with no While End"));
  }
  for (const TOpen& block : open)
    if (block.isWhile) RefuseCommand(block.index, QStringLiteral("a While with no While End"));
}
