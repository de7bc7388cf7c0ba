#pragma once
// One load of a macro script into its macro: each script file is read and parsed once and
// its commands copied at every Include of it, each Include expanding in place. A load that
// would pass kMaxLoadedCommands is refused at the Include that crosses it, before anything
// is copied; a load for a run refuses blocks no run can keep (a While End or End If with
// nothing to close, a While that no While End closes). A script file that does not exist
// loads nothing (an Include of one is noted in IncludesNotFound); one that exists but cannot
// be read as a regular file refuses the load, saying why.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "web/macro/ScriptFiles.h"

class TMacro;
class TMacroCommand;
class TScriptDocuments;
class TtvkXMLDocument;

class TMacroScriptLoader {
 public:
  // The most commands one load expands. The bureau script the program ships has 58; a
  // script written by hand, includes and all, stays far below this. Scripts that include
  // one another twice over double at every level (forty of them would make a million
  // million commands) and would freeze the window before it could offer Stop.
  static constexpr int kMaxLoadedCommands = 10000;

  // With include, Include commands bring their scripts in after them and the blocks are
  // checked; without, an Include stays one command.
  TMacroScriptLoader(TMacro& macro, TScriptDocuments& documents, bool include);
  ~TMacroScriptLoader();
  TMacroScriptLoader(const TMacroScriptLoader&) = delete;
  TMacroScriptLoader& operator=(const TMacroScriptLoader&) = delete;

  // What lies under a script's name, relative to the scripts folder (an empty name is
  // NotFound, saying so): see ExamineScriptFile.
  using TScriptFile = ::TScriptFile;
  static TScriptFile Examine(const QString& scriptsFolder, const QString& fileName);

  // The script file relative to the scripts folder; a missing file loads nothing. What lay
  // under the name (Readable or NotFound: an unreadable file raises).
  TScriptFile LoadFile(const QString& fileName);
  // A script already in memory; fileName names it in messages.
  void LoadDocument(TtvkXMLDocument& document, const QString& fileName);
  // One line per Include whose file does not exist, naming it and the script that holds it.
  const QStringList& IncludesNotFound() const { return includesNotFound_; }

 private:
  struct TScript {
    QString fileName;  // as first written
    TtvkXMLDocument* document = nullptr;
    bool hasMacro = false;
    std::vector<std::unique_ptr<TMacroCommand>> commands;
    std::vector<TScript*> included;  // per command, the script its Include brings in
    std::int64_t expanded = -1;      // commands it expands to (past the limit: the limit + 1)
    bool counting = false;
  };
  struct TOrigin {
    const TScript* script;
    int number;  // counted from 1 in its file
  };

  std::unique_ptr<TScript> Read(TtvkXMLDocument& document, const QString& fileName);
  // The script the Include (command number of the script) names, read once; none for a
  // missing file.
  TScript* Included(const TScript& script, int number, const QString& fileName);
  std::int64_t Count(TScript& script);
  void Expand(TScript& script);
  void Load(TScript& script);
  void CheckBlocks(int first) const;
  [[noreturn]] void RefuseCommand(int index, const QString& what) const;
  void RefuseOutsideScriptsFolder(const QString& fileName) const;

  TMacro& macro_;
  TScriptDocuments& documents_;
  bool include_;
  std::map<QString, std::unique_ptr<TScript>> scripts_;  // by absolute path
  std::map<QString, TScript*> includedByName_;            // of scripts_, by the name an Include wrote
  std::vector<std::unique_ptr<TScript>> inMemory_;
  std::vector<TOrigin> origins_;  // per command added
  QStringList includesNotFound_;
};
