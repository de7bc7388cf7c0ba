#pragma once
// A macro script and its run: the command list read from the script file (includes
// expanded for a run), the variables (the data-out list, then the data-in list, then the
// data document), %NAME% substitution, and the run loop that steps through the commands,
// keeps the If and While blocks and waits for web pages by being left and resumed.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/Exception.h"
#include "web/macro/MacroCommand.h"
#include "web/macro/MacroScriptLoader.h"
#include "web/macro/ScriptDocuments.h"

class TMacroCommandInterface;
class TMacroInterface;
class TMacroIfCommand;
class TtvkXMLDocument;
class TtvkXMLNode;

// A bound of the run passed: the run stops with this message instead of the generic box.
class EMacroLimit : public Exception {
 public:
  using Exception::Exception;
};

// Why a run ended early.
enum TMacroStopReason : quint8 {
  msrNone = 0,
  msrElementNotFound = 1,
  msrRaiseError = 2,
  msrUserAbort = 3,
};

class TMacro {
 public:
  // Makes the general command factory and executor, owned; a subclass installs its own.
  TMacro();
  virtual ~TMacro();
  TMacro(const TMacro&) = delete;
  TMacro& operator=(const TMacro&) = delete;

  // --- events (all optional)
  std::function<void(TMacro& macro, TMacroCommand& command, int step, int count, bool& execute)> OnStep;
  std::function<void(TMacro& macro)> OnChange;
  std::function<void(TMacro& macro)> OnStop;
  std::function<void(TMacro& macro, const QString& identifier, QStringList* dataIn, QStringList* dataOut)> OnCallback;
  std::function<void(TMacro& macro, TMacroCommand& command, bool& halt)> OnElementNotFound;
  std::function<void(TMacroInterface& executor, TMacroCommand& command)> OnDataSupplied;
  // Lets the application handle its pending events; by default Qt's event loop runs once
  // when there is an application object.
  std::function<void()> ProcessMessages;

  // --- settings the host sets
  bool Debug = false;          // an information box before each step
  QStringList Settings;        // external-data names the user is not to be asked for
  bool AskForData = false;     // element commands ask for a missing value
  QStringList* DataIn = nullptr;   // belongs to the host
  QStringList* DataOut = nullptr;  // belongs to the host: the script's own variables
  TtvkXMLDocument* DataDocument = nullptr;  // read-only variables by element path; not owned
  QString SecondName;          // kept for the host; the engine does not use it

  // --- the script
  void SetScriptsFolder(const QString& folder);
  // The folder with a trailing separator.
  const QString& GetScriptsFolder() const { return scriptsFolder_; }
  void SetScriptFileName(const QString& fileName) { scriptFileName_ = fileName; }
  const QString& ScriptFileName() const { return scriptFileName_; }
  // Reads the script (relative to the scripts folder) and appends its commands; with
  // include, Include commands bring their scripts in after them. A missing file loads
  // nothing. A script that cannot be read raises, and the command list is then empty.
  void LoadFromFile(const QString& fileName, bool include);
  // The same from a document already in memory (fileName names it in messages).
  void LoadFromDocument(TtvkXMLDocument& document, const QString& fileName, bool include);
  // ClearCommands, LoadFromFile of the own script file, then empties Settings.
  void Reload(bool include);
  // One line per Include of the commands loaded whose file does not exist, naming the file
  // and the script that includes it: nothing was included for it. Emptied with the commands.
  const QStringList& IncludesNotFound() const { return includesNotFound_; }
  // A data file a command names (Get Name Value From File, Translate) that holds something
  // the command cannot read: one line naming the step, the command and the file with why
  // (`why` as ReadScriptDataFile words it), kept in FilesNotRead until the next run starts and
  // written to the application log. The command goes on as if no file were there.
  void NoteFileNotRead(const TMacroCommand& command, const QString& why);
  const QStringList& FilesNotRead() const { return filesNotRead_; }
  // What the last LoadFromFile found under the script's name (NotFound: nothing was
  // loaded). Emptied with the commands.
  const TMacroScriptLoader::TScriptFile& ScriptFile() const { return scriptFile_; }
  void ClearCommands();
  void AddCommand(std::unique_ptr<TMacroCommand> command);
  int CommandCount() const { return int(commands_.size()); }
  TMacroCommand* Command(int index) const { return commands_[size_t(index)].get(); }
  int IndexOf(const TMacroCommand* command) const;
  // The header elements of the Macro element (none for the general macro).
  virtual void SaveHeader(TtvkXMLNode& node) const;
  virtual void LoadHeader(TtvkXMLNode& node);

  TMacroCommandInterface& CommandFactory() const { return *factory_; }
  TMacroInterface& Executor() const { return *executor_; }
  void SetCommandFactory(std::unique_ptr<TMacroCommandInterface> factory);
  // Binds the executor to this macro.
  void SetExecutor(std::unique_ptr<TMacroInterface> executor);

  // --- the run
  // playing, stop reason 0, then StartRun.
  void Start();
  // running, not paused; Reload (includes while playing), Reset, Resume. A script that
  // cannot be read raises and leaves the macro not running with no commands.
  void StartRun();
  // The commands before the step count as done.
  void StartRunAt(int step);
  // Start, then (while running) lets pending events run and resumes.
  virtual void Run();
  // Continues the run loop while running; a Resume arriving while the loop runs only
  // clears the pause.
  virtual void Resume();
  virtual void Pause();
  // Reset, reload without includes while playing, not paused, not running, OnStop.
  virtual void Stop();
  // Step 0 and every command not done.
  virtual void Reset();
  virtual void Play();
  // Frees every command and tells OnChange.
  virtual void Clear();
  // While playing: stop reason 3; a run waiting (not inside the loop) stops at once.
  void Abort();
  // Halted (until the next run starts), then Stop.
  void Halt();
  // The run continues at the command: its done flag cleared, the loop paused.
  void JumpTo(TMacroCommand* command);
  TMacroCommand* CurrentCommand() const;
  int CurrentStep() const { return currentStep_; }
  bool IsPlaying() const { return playing_; }
  bool IsRunning() const { return running_; }
  bool IsPaused() const { return paused_; }
  bool Halted() const { return halted_; }
  TMacroStopReason StopReason() const { return stopReason_; }
  void SetStopReason(TMacroStopReason reason) { stopReason_ = reason; }

  // --- blocks (If, While)
  // Enters (condition true) or skips the block that begins at the command.
  void EnterBlock(TMacroIfCommand& command, bool condition);
  // Jumps back to the innermost open While; none open raises a list-index error.
  void JumpToOpenLoop();

  // --- variables
  // Some command needs a variable (its external-data ID) that has no value.
  bool HasMissingRequiredData() const;
  // In the data-in list, or an element of the data document.
  bool VariableExists(const QString& name) const;
  // The data-in value, replaced by the data document's element text when there is one.
  QString LookupVariable(const QString& name) const;
  // The name substituted, then set in the data-out list ("" removes it); a name that
  // substitutes to "" sets nothing.
  void SetVariable(const QString& name, const QString& value);
  QString GetVariableValue(const QString& name) const;
  // The variable's value as it stands, for the name substituted as SetVariable does: the
  // data-out list's, else the data-in list's (or the data document's). The value is not
  // substituted again, so a scraped "5%" stays "5%".
  QString CurrentValue(const QString& name) const;
  QString Substitute(const QString& text) const { return SubstituteVars(text, false); }
  // Resolves the %NAME% references of a text the script wrote. The text is read once, left
  // to right, each reference replaced by the variable's value; a value put in is data and
  // is never read again ("%" in it opens nothing). A reference to a variable that exists
  // nowhere empties the whole text ("0" with numeric). A text that would pass
  // kMaxValueLength stops the run.
  QString SubstituteVars(const QString& text, bool numeric) const;

  // The generic error box's text.
  static QString GenericErrorText();
  // The longest text a variable may hold or a substitution may make. The largest value a
  // script is known to need, a scraped table kept in one variable, is some ten thousand
  // characters; a value that doubles in a loop passes this in twenty rounds, where a few
  // more would fill the memory and freeze the window.
  static constexpr qsizetype kMaxValueLength = 1 << 20;

 protected:
  void RunProcessMessages();
  // Where Reload reads the script: the own script file of the scripts folder.
  virtual void ReadScript(bool include) { LoadFromFile(scriptFileName_, include); }

 private:
  void RunLoop();
  bool AllDone() const;
  int MatchingEnd(int start) const;
  // The value of a name for a substitution; false when it exists nowhere.
  bool ValueOf(const QString& name, QString& value) const;

  QString scriptsFolder_;
  QString scriptFileName_;
  TScriptDocuments scriptDocuments_;
  std::vector<std::unique_ptr<TMacroCommand>> commands_;
  QStringList includesNotFound_;
  QStringList filesNotRead_;
  TMacroScriptLoader::TScriptFile scriptFile_;
  std::vector<TMacroCommand*> openLoops_;
  std::unique_ptr<TMacroCommandInterface> factory_;
  std::unique_ptr<TMacroInterface> executor_;
  TMacroCommand* jumpTarget_ = nullptr;
  TMacroCommand* currentCommand_ = nullptr;
  int currentStep_ = 0;
  TMacroStopReason stopReason_ = msrNone;
  bool playing_ = true;
  bool running_ = false;
  bool paused_ = false;
  bool halted_ = false;
  bool inLoop_ = false;
};
