#pragma once
// One load of a macro script into its macro: each script file is read and parsed once and
// its commands copied at every Include of it, each Include expanding in place. A load that
// would pass kMaxLoadedCommands is refused at the Include that crosses it, before anything
// is copied; a load for a run refuses blocks no run can keep (a While End or End If with
// nothing to close, a While that no While End closes).
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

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

  // The script file relative to the scripts folder; a missing file loads nothing.
  void LoadFile(const QString& fileName);
  // A script already in memory; fileName names it in messages.
  void LoadDocument(TtvkXMLDocument& document, const QString& fileName);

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
  // The script an Include names, read once; none for a missing file.
  TScript* Included(const QString& fileName);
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
  std::vector<std::unique_ptr<TScript>> inMemory_;
  std::vector<TOrigin> origins_;  // per command added
};
