/*
 * Steps through a list of script commands, keeping its place in currentStep_ and in each command's
 * Done flag, so that a run can be left at a pause or page wait and taken up again at the same
 * step. Start leads through StartRunAt, which reads the script afresh, to Resume and RunLoop; Stop
 * resets the run and tells OnStop. If and While blocks work by setting or clearing Done over their
 * commands, and a jump is a stored target that RunLoop picks up. Substitution looks in DataOut
 * before the other variable sources.
 */
#include "web/macro/Macro.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <algorithm>

#include "foundation/AppInfo.h"
#include "foundation/Exception.h"
#include "foundation/FailureLog.h"
#include "foundation/MessageBoxes.h"
#include "foundation/NameValueLines.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtils.h"
#include "platform/Paths.h"
#include "web/macro/MacroBlockCommands.h"
#include "web/macro/MacroCommandInterface.h"
#include "web/macro/MacroGeneralCommands.h"
#include "web/macro/MacroInterface.h"
#include "web/macro/MacroScriptLoader.h"
#include "web/xmldoc/TvkXMLDocument.h"

TMacro::TMacro()
    : factory_(std::make_unique<TMacroCommandInterface>()), executor_(std::make_unique<TMacroInterface>()) {
  executor_->SetMacro(this);
  ProcessMessages = [] {
    // Without an application object there is no event loop to serve, so the default then does
    // nothing.
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
  };
}

TMacro::~TMacro() = default;

void TMacro::SetCommandFactory(std::unique_ptr<TMacroCommandInterface> factory) { factory_ = std::move(factory); }

void TMacro::SetExecutor(std::unique_ptr<TMacroInterface> executor) {
  executor_ = std::move(executor);
  // A new executor must be bound again, as it knows nothing of the macro the old one served.
  executor_->SetMacro(this);
}

void TMacro::RunProcessMessages() {
  if (ProcessMessages) ProcessMessages();
}

// --- the script

void TMacro::SetScriptsFolder(const QString& folder) {
  scriptsFolder_ = folder;
  // An empty folder stays empty, since a slash added to it would name the root.
  if (!scriptsFolder_.isEmpty() && !platform::isPathSeparator(scriptsFolder_.back())) scriptsFolder_ += QLatin1Char('/');
}

void TMacro::SaveHeader(TtvkXMLNode&) const {}

void TMacro::LoadHeader(TtvkXMLNode&) {}

int TMacro::IndexOf(const TMacroCommand* command) const {
  for (size_t i = 0; i < commands_.size(); ++i)
    if (commands_[i].get() == command) return int(i);
  return -1;
}

void TMacro::AddCommand(std::unique_ptr<TMacroCommand> command) { commands_.push_back(std::move(command)); }

void TMacro::ClearCommands() {
  // These hold bare pointers into commands_, so they are emptied before the commands are freed.
  openLoops_.clear();
  jumpTarget_ = nullptr;
  currentCommand_ = nullptr;
  while (!commands_.empty()) commands_.pop_back();
  includesNotFound_.clear();
  scriptFile_ = {};
}

void TMacro::LoadFromFile(const QString& fileName, bool include) {
  try {
    TMacroScriptLoader loader(*this, scriptDocuments_, include);
    scriptFile_ = loader.LoadFile(fileName);
    includesNotFound_ << loader.IncludesNotFound();
  } catch (...) {
    // A half-read script never runs.
    ClearCommands();
    throw;
  }
}

void TMacro::LoadFromDocument(TtvkXMLDocument& document, const QString& fileName, bool include) {
  try {
    TMacroScriptLoader loader(*this, scriptDocuments_, include);
    loader.LoadDocument(document, fileName);
    includesNotFound_ << loader.IncludesNotFound();
  } catch (...) {
    // Loading appends, but a failure empties the whole list, including commands that were there
    // before this call.
    ClearCommands();
    throw;
  }
}

void TMacro::NoteFileNotRead(const TMacroCommand& command, const QString& why) {
  // Steps are numbered from 1, as OnStep numbers them; a command that is not in the list gives
  // "Step 0".
  const QString line = QStringLiteral("Step %1 (%2): %3. It is taken as missing.")
                           .arg(IndexOf(&command) + 1)
                           .arg(command.GetTypeName(), why);
  filesNotRead_ << line;
  if (TAppInfo* info = AppInfo()) info->Log(QStringLiteral("Macro - Run - ") + line);
}

void TMacro::Reload(bool include) {
  ClearCommands();
  ReadScript(include);
  Settings.clear();
}

// --- the run

void TMacro::Start() {
  playing_ = true;
  stopReason_ = msrNone;
  StartRun();
}

void TMacro::StartRun() { StartRunAt(0); }

void TMacro::StartRunAt(int step) {
  running_ = true;
  paused_ = false;
  halted_ = false;
  filesNotRead_.clear();
  try {
    // Includes are expanded only while playing; otherwise the list holds just the script's own
    // commands.
    Reload(playing_);
  } catch (...) {
    running_ = false;
    throw;
  }
  // No box (a missing include loads nothing), but the log says what the run is without.
  if (TAppInfo* info = AppInfo())
    for (const QString& line : includesNotFound_) info->Log(QStringLiteral("Macro - StartRun - ") + line);
  Reset();
  // The commands before the start step count as done, so the run can end.
  for (int i = 0; i < step && i < CommandCount(); ++i) Command(i)->Done = true;
  // Must follow Reset, which puts the step back to 0.
  currentStep_ = step;
  Resume();
}

void TMacro::Run() {
  Start();
  // Start returns as soon as the run waits or pauses. Each turn then lets events in and resumes,
  // until something clears running_.
  while (running_) {
    RunProcessMessages();
    Resume();
  }
}

void TMacro::Resume() {
  if (!running_) return;
  paused_ = false;
  if (inLoop_) return;  // the loop already running goes on by itself
  if (playing_) {
    RunLoop();
  } else {
    playing_ = false;
    // A run that is not playing executes nothing: its commands are dropped and OnChange is told.
    Clear();
  }
}

void TMacro::Pause() {
  if (running_) paused_ = true;
}

void TMacro::Stop() {
  Reset();
  if (playing_) {
    try {
      // Reads the script without its includes, so the list left after a run is the script as
      // written. This also frees the commands the run was using.
      Reload(false);
    } catch (...) {
      // The script changed under the run; it was read whole when the run began.
      ShowError(QStringLiteral("The script \"%1\" could not be read again.").arg(scriptFileName_));
    }
  }
  // Pause is virtual, so a subclass's own version gets its call here; the flag itself is cleared
  // at once.
  Pause();
  paused_ = false;
  running_ = false;
  // Told last, so the handler finds the macro not running, with StopReason and Halted still as the
  // run left them.
  if (OnStop) OnStop(*this);
}

void TMacro::Reset() {
  currentStep_ = 0;
  for (auto& command : commands_) command->Done = false;
}

void TMacro::Play() {
  playing_ = true;
  if (OnChange) OnChange(*this);
}

void TMacro::Clear() {
  ClearCommands();
  if (OnChange) OnChange(*this);
}

void TMacro::Abort() {
  if (!playing_) return;
  stopReason_ = msrUserAbort;
  // A run waiting for a page or a timer ends now; inside the loop it ends at its next test.
  if (running_ && !inLoop_) Stop();
}

void TMacro::Halt() {
  // OnStop (called by Stop) tells a halted run from a finished one.
  halted_ = true;
  Stop();
}

void TMacro::JumpTo(TMacroCommand* command) {
  jumpTarget_ = command;
  // The target usually ran before. With its flag cleared it runs again, and AllDone cannot end the
  // run before the jump is made.
  if (command) command->Done = false;
  Pause();
}

TMacroCommand* TMacro::CurrentCommand() const {
  return currentStep_ >= 0 && currentStep_ < CommandCount() ? Command(currentStep_) : nullptr;
}

QString TMacro::GenericErrorText() {
  return QStringLiteral(
      "An Error has occurred.  If a previous Message was not displayed with the specific error, this is normally "
      "caused by a Web Page not providing a table or a field that was expected.  Please print the Web Page and "
      "contact support.");
}

bool TMacro::AllDone() const {
  // An empty list counts as all done, so a run whose script loaded nothing ends at once.
  return std::all_of(commands_.begin(), commands_.end(), [](const auto& command) { return command->Done; });
}

void TMacro::RunLoop() {
  // Makes a Resume that arrives through pending events return instead of nesting a second loop.
  // The old value comes back on every way out, exceptions included.
  const QScopedValueRollback inLoop(inLoop_, true);
  try {
    // A jump back to a While goes round this loop instead of nesting another run.
    for (;;) {
      playing_ = true;
      if (stopReason_ != msrNone) return;
      // OnChange is told whenever the loop begins at step 0, which includes a jump back to the
      // first command.
      if (currentStep_ == 0) Play();
      for (int i = currentStep_; i < CommandCount(); ++i) {
        RunProcessMessages();
        // The events just handled may have stopped the run and replaced the list, so this test
        // must come before Command(i) is fetched.
        if (!running_ || paused_) break;
        TMacroCommand* command = Command(i);
        if (Debug)
          ShowInformation(QStringLiteral("Just completed Step ") + QString::number(currentStep_) +
                          QStringLiteral("\n\n") + command->GetTypeName() + QStringLiteral("\n\n") +
                          command->GetParameter());
        // A disabled command counts as done, otherwise AllDone could not become true.
        if (!command->Enabled) command->Done = true;
        if (!command->Done) {
          if (command->IsWebCommand() && !command->ElementSought) {
            // currentStep_ is not advanced, so the resumed run comes back to this same command
            // with its element sought.
            command->Prepare();  // the element seek resumes the run
            break;
          }
          if (command->IsWebCommand() && !command->ElementFound) {
            bool halt = true;
            // A handler that clears halt lets the run go on: the command is marked done without
            // being executed.
            if (OnElementNotFound) OnElementNotFound(*this, *command, halt);
            if (halt) {
              stopReason_ = msrElementNotFound;
              Halt();
              return;
            }
          } else {
            bool execute = true;
            // A handler that clears execute skips the command, which still counts as done.
            if (OnStep) OnStep(*this, *command, i + 1, CommandCount(), execute);
            currentCommand_ = command;
            if (execute && !executor_->ExecuteCommand(*command)) {
              if (paused_) return;  // runs again on resume
              Halt();
              return;
            }
          }
          command->Done = true;
        }
        // Moves along with i, so that a run left after this point resumes at the next command.
        ++currentStep_;
        if (paused_ || stopReason_ != msrNone) break;
      }
      // A pending jump does not get lost here, because its target is not done and AllDone is
      // false.
      if (AllDone()) Stop();
      if (stopReason_ == msrNone && jumpTarget_) {
        // Gives -1 when the target is no longer in the list, and the loop is then left.
        currentStep_ = IndexOf(jumpTarget_);
        jumpTarget_ = nullptr;
        if (!running_ || currentStep_ < 0) return;
        paused_ = false;
        continue;
      }
      if (stopReason_ != msrNone && running_) Stop();
      return;
    }
  } catch (const EMacroLimit& limit) {
    // Caught ahead of the general handler so that the limit's own message is shown. Both handlers
    // log before Stop clears the list.
    LogFailure(QStringLiteral("Macro step"), std::current_exception());
    ShowError(limit.Message());
    Stop();
  } catch (...) {
    LogFailure(QStringLiteral("Macro step"), std::current_exception());
    ShowError(GenericErrorText());
    Stop();
  }
}

// --- blocks

int TMacro::MatchingEnd(int start) const {
  // Counts the blocks opened inside this one. For If, If, EndIf, EndIf at 0 to 3, starting at 0,
  // the end at 2 closes the inner block and 3 is returned.
  int level = 0;
  for (int k = start + 1; k < CommandCount(); ++k) {
    const TMacroCommand* command = Command(k);
    if (dynamic_cast<const TMacroIfCommand*>(command)) {
      ++level;
    } else if (dynamic_cast<const TMacroEndIfCommand*>(command)) {
      if (level == 0) return k;
      --level;
    }
  }
  // A block without an end reaches to the last command.
  return CommandCount() - 1;
}

void TMacro::EnterBlock(TMacroIfCommand& command, bool condition) {
  const int start = IndexOf(&command);
  if (start < 0) return;
  const int end = MatchingEnd(start);
  const auto open = std::find(openLoops_.begin(), openLoops_.end(), &command);
  if (condition) {
    // A While comes here at each pass, so it is added just once; a second entry would stay behind
    // when the loop closes.
    if (dynamic_cast<TMacroWhileCommand*>(&command) && open == openLoops_.end()) openLoops_.push_back(&command);
  } else if (open != openLoops_.end()) {
    openLoops_.erase(open);
  }
  // For a While at 2 with its end at 4, a true condition clears 2 to 4 so that the body runs
  // again, and a false one marks them done so that the run passes on to 5.
  for (int k = start; k <= end; ++k) Command(k)->Done = !condition;
}

void TMacro::JumpToOpenLoop() {
  if (openLoops_.empty()) throw Exception(QStringLiteral("List index out of bounds (-1)"));
  JumpTo(openLoops_.back());
}

// --- variables

namespace {

[[noreturn]] void RefuseLength(const QString& what, const QString& name) {
  throw EMacroLimit(QStringLiteral("%1 \"%2\" would make a text of more than %3 characters, so the run stops.")
                        .arg(what, name)
                        .arg(TMacro::kMaxValueLength));
}

}  // namespace


bool TMacro::HasMissingRequiredData() const {
  return std::any_of(commands_.begin(), commands_.end(), [&](const auto& command) {
    const QString& id = command->ExternalData.ExternalDataID;
    // A name present with an empty value counts as missing too, and DataOut is not asked.
    return !id.isEmpty() && LookupVariable(id).isEmpty();
  });
}

bool TMacro::VariableExists(const QString& name) const {
  if (DataIn && TNameValueLines(*DataIn).Contains(name)) return true;
  if (!DataDocument) return false;
  TtvkXMLNode* node = DataDocument->FindNode(name);
  if (!node) return false;
  DataDocument->ReleaseNode(node);
  return true;
}

QString TMacro::LookupVariable(const QString& name) const {
  QString value = DataIn ? TNameValueLines(*DataIn).Value(name) : QString();
  if (DataDocument)
    if (TtvkXMLNode* node = DataDocument->FindNode(name)) {
      // The document's text wins over the data-in value, even when it is empty. It is read before
      // the node is given back.
      value = node->GetText();
      DataDocument->ReleaseNode(node);
    }
  return value;
}

void TMacro::SetVariable(const QString& name, const QString& value) {
  const QString target = Substitute(name);
  if (target.isEmpty() || !DataOut) return;
  // Tested before storing, so a value that is too long leaves the list unchanged; RunLoop shows
  // the message and stops.
  if (value.size() > kMaxValueLength) RefuseLength(QStringLiteral("Setting the variable"), target);
  TNameValueLines(*DataOut).SetValue(target, value);
}

QString TMacro::GetVariableValue(const QString& name) const {
  // Goes through substitution, so a name that exists nowhere gives "".
  return Substitute(QLatin1Char('%') + name + QLatin1Char('%'));
}

QString TMacro::CurrentValue(const QString& name) const {
  const QString target = Substitute(name);
  if (DataOut) {
    // Looked up by position, so a line with an empty value still hides the same name in the other
    // sources.
    const int index = TNameValueLines(*DataOut).IndexOfName(target);
    if (index >= 0) return TNameValueLines::ValueOfLine(DataOut->at(index));
  }
  return VariableExists(target) ? LookupVariable(target) : QString();
}

namespace {

// The table-position markers of the web-page functions are never variables.
QString MarkPositions(QString text) {
  // Replaced before the scan, which would otherwise look the marker up and empty the whole text.
  // The match is case-sensitive, so "%origin%" is still read as a variable.
  text.replace(QStringLiteral("%ORIGIN%"), QStringLiteral("!ORIGIN!"));
  text.replace(QStringLiteral("%FIRST%"), QStringLiteral("!FIRST!"));
  text.replace(QStringLiteral("%LAST%"), QStringLiteral("!LAST!"));
  return text;
}

}  // namespace

bool TMacro::ValueOf(const QString& name, QString& value) const {
  // Without a data-out list nothing is put in.
  if (!DataOut) return false;
  const int index = TNameValueLines(*DataOut).IndexOfName(name);
  if (index >= 0) {
    value = TNameValueLines::ValueOfLine(DataOut->at(index));
    return true;
  }
  if (!VariableExists(name)) return false;
  value = LookupVariable(name);
  return true;
}

QString TMacro::SubstituteVars(const QString& text, bool numeric) const {
  if (!text.contains(QLatin1Char('%'))) return text;
  const QString marked = MarkPositions(text);
  if (!marked.contains(QLatin1Char('%'))) return marked;
  // Only a text with references is trimmed, of spaces and control characters at both ends; the
  // returns above keep theirs.
  qsizetype first = 0, last = marked.size();
  while (first < last && marked[first].unicode() <= 32) ++first;
  while (last > first && marked[last - 1].unicode() <= 32) --last;
  QString result;
  bool put = false;
  for (qsizetype at = first; at < last;) {
    const qsizetype open = marked.indexOf(QLatin1Char('%'), at);
    if (open < 0 || open >= last) {
      result += QStringView(marked).mid(at, last - at);
      break;
    }
    result += QStringView(marked).mid(at, open - at);
    // A "%" that ends the text right after a value stays ("%RATE%%" is "5%").
    if (put && open == at && open == last - 1) {
      result += QLatin1Char('%');
      break;
    }
    qsizetype close = marked.indexOf(QLatin1Char('%'), open + 1);
    // Without a closing "%" the name runs to the end of the text: "%A" reads A, and the scan then
    // ends.
    if (close < 0 || close >= last) close = last;
    const QString name = marked.mid(open + 1, close - open - 1);
    QString value;
    // One unknown name drops what was built so far, and "0" is given only when there is a data-out
    // list.
    if (!ValueOf(name, value)) return numeric && DataOut ? QStringLiteral("0") : QString();
    // Tested before appending: with 1,048,000 characters built, a value of 600 would pass the
    // limit of 1,048,576 and is refused.
    if (result.size() + value.size() > kMaxValueLength) RefuseLength(QStringLiteral("Putting in the variable"), name);
    result += value;
    put = true;
    at = close + 1;
  }
  return result;
}
