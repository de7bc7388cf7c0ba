#include "web/macro/Macro.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <algorithm>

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
#include "web/xmldoc/TvkXMLDocument.h"

TMacro::TMacro()
    : factory_(std::make_unique<TMacroCommandInterface>()), executor_(std::make_unique<TMacroInterface>()) {
  executor_->SetMacro(this);
  ProcessMessages = [] {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
  };
}

TMacro::~TMacro() = default;

void TMacro::SetCommandFactory(std::unique_ptr<TMacroCommandInterface> factory) { factory_ = std::move(factory); }

void TMacro::SetExecutor(std::unique_ptr<TMacroInterface> executor) {
  executor_ = std::move(executor);
  executor_->SetMacro(this);
}

void TMacro::RunProcessMessages() {
  if (ProcessMessages) ProcessMessages();
}

// --- the script

void TMacro::SetScriptsFolder(const QString& folder) {
  scriptsFolder_ = folder;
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
  openLoops_.clear();
  jumpTarget_ = nullptr;
  currentCommand_ = nullptr;
  while (!commands_.empty()) commands_.pop_back();
}

void TMacro::LoadFromFile(const QString& fileName, bool include) {
  QStringList chain;
  try {
    LoadScript(fileName, include, chain);
  } catch (...) {
    // A half-read script never runs.
    ClearCommands();
    throw;
  }
}

void TMacro::LoadFromDocument(TtvkXMLDocument& document, const QString& fileName, bool include) {
  QStringList chain;
  try {
    LoadCommands(document, fileName, include, chain);
  } catch (...) {
    ClearCommands();
    throw;
  }
}

void TMacro::LoadScript(const QString& fileName, bool include, QStringList& chain) {
  const QString path = platform::resolveCaseInsensitive(scriptsFolder_ + fileName);
  const QFileInfo info(path);
  if (!info.isFile()) return;
  const QString key = info.absoluteFilePath();
  if (chain.contains(key)) throw Exception(QStringLiteral("The script \"%1\" includes itself.").arg(fileName));
  chain.append(key);
  LoadCommands(scriptDocuments_.Load(path), fileName, include, chain);
  chain.removeLast();
}

// An included script is one of the scripts folder's own: a name that leads out of it, by
// "..", an absolute path or a link, would let a script run any XML file on the machine.
void TMacro::RefuseOutsideScriptsFolder(const QString& fileName) const {
  const QString written = QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/'));
  const QString folder = QDir::cleanPath(QDir(scriptsFolder_).absolutePath());
  // The folder itself (an empty name) is no file and is skipped like a missing one.
  const auto inside = [](const QString& path, const QString& root) {
    return !root.isEmpty() && (path == root || path.startsWith(root + QLatin1Char('/')));
  };
  bool allowed = !QDir::isAbsolutePath(written) && inside(QDir::cleanPath(folder + QLatin1Char('/') + written), folder);
  if (allowed) {
    // The file as it will be read, its links followed; a missing one is skipped anyway.
    const QFileInfo target(platform::resolveCaseInsensitive(scriptsFolder_ + fileName));
    if (target.exists()) allowed = inside(target.canonicalFilePath(), QDir(folder).canonicalPath());
  }
  if (!allowed)
    throw Exception(QStringLiteral("The included script \"%1\" lies outside the scripts folder, so the script cannot be "
                                   "loaded.")
                        .arg(fileName));
}

void TMacro::LoadCommands(TtvkXMLDocument& document, const QString& fileName, bool include, QStringList& chain) {
  TtvkXMLNode* macro = document.FindNode(QStringLiteral("Macro"));
  if (!macro) return;
  LoadHeader(*macro);
  TtvkXMLNode* commands = macro->FindChild(QStringLiteral("Commands"));
  if (!commands) throw Exception(QStringLiteral("The script \"%1\" has no Commands element.").arg(fileName));
  TtvkXMLNode* node = commands->FindChild(QStringLiteral("Command"));
  for (int number = 1; node; ++number) {
    const QString typeText = node->GetNodeText(QStringLiteral("ObjectType"));
    std::unique_ptr<TMacroCommand> command = factory_->CreateCommand(StrToIntOrZero(typeText), this);
    if (!command)
      throw Exception(QStringLiteral("Command %1 of the script \"%2\" has no known ObjectType (%3).")
                          .arg(number)
                          .arg(fileName, typeText));
    command->LoadFromXML(*node);
    TMacroCommand* added = command.get();
    commands_.push_back(std::move(command));
    if (include && added->Enabled)
      if (auto* script = dynamic_cast<TMacroIncludeScriptCommand*>(added)) {
        RefuseOutsideScriptsFolder(script->FileName);
        LoadScript(script->FileName, true, chain);
      }
    TtvkXMLNode* next = commands->NextSiblingByName(node);
    commands->ReleaseNode(node);
    node = next;
  }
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
  try {
    Reload(playing_);
  } catch (...) {
    running_ = false;
    throw;
  }
  Reset();
  // The commands before the start step count as done, so the run can end.
  for (int i = 0; i < step && i < CommandCount(); ++i) Command(i)->Done = true;
  currentStep_ = step;
  Resume();
}

void TMacro::Run() {
  Start();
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
      Reload(false);
    } catch (...) {
      // The script changed under the run; it was read whole when the run began.
      ShowError(QStringLiteral("The script \"%1\" could not be read again.").arg(scriptFileName_));
    }
  }
  Pause();
  paused_ = false;
  running_ = false;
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
  return std::all_of(commands_.begin(), commands_.end(), [](const auto& command) { return command->Done; });
}

void TMacro::RunLoop() {
  const QScopedValueRollback inLoop(inLoop_, true);
  try {
    // A jump back to a While goes round this loop instead of nesting another run.
    for (;;) {
      playing_ = true;
      if (stopReason_ != msrNone) return;
      if (currentStep_ == 0) Play();
      for (int i = currentStep_; i < CommandCount(); ++i) {
        RunProcessMessages();
        if (!running_ || paused_) break;
        TMacroCommand* command = Command(i);
        if (Debug)
          ShowInformation(QStringLiteral("Just completed Step ") + QString::number(currentStep_) +
                          QStringLiteral("\n\n") + command->GetTypeName() + QStringLiteral("\n\n") +
                          command->GetParameter());
        if (!command->Enabled) command->Done = true;
        if (!command->Done) {
          if (command->IsWebCommand() && !command->ElementSought) {
            command->Prepare();  // the element seek resumes the run
            break;
          }
          if (command->IsWebCommand() && !command->ElementFound) {
            bool halt = true;
            if (OnElementNotFound) OnElementNotFound(*this, *command, halt);
            if (halt) {
              stopReason_ = msrElementNotFound;
              Halt();
              return;
            }
          } else {
            bool execute = true;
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
        ++currentStep_;
        if (paused_ || stopReason_ != msrNone) break;
      }
      if (AllDone()) Stop();
      if (stopReason_ == msrNone && jumpTarget_) {
        currentStep_ = IndexOf(jumpTarget_);
        jumpTarget_ = nullptr;
        if (!running_ || currentStep_ < 0) return;
        paused_ = false;
        continue;
      }
      if (stopReason_ != msrNone && running_) Stop();
      return;
    }
  } catch (...) {
    LogFailure(QStringLiteral("Macro step"), std::current_exception());
    ShowError(GenericErrorText());
    Stop();
  }
}

// --- blocks

int TMacro::MatchingEnd(int start) const {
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
  return CommandCount() - 1;
}

void TMacro::EnterBlock(TMacroIfCommand& command, bool condition) {
  const int start = IndexOf(&command);
  if (start < 0) return;
  const int end = MatchingEnd(start);
  const auto open = std::find(openLoops_.begin(), openLoops_.end(), &command);
  if (condition) {
    if (dynamic_cast<TMacroWhileCommand*>(&command) && open == openLoops_.end()) openLoops_.push_back(&command);
  } else if (open != openLoops_.end()) {
    openLoops_.erase(open);
  }
  for (int k = start; k <= end; ++k) Command(k)->Done = !condition;
}

void TMacro::JumpToOpenLoop() {
  if (openLoops_.empty()) throw Exception(QStringLiteral("List index out of bounds (-1)"));
  JumpTo(openLoops_.back());
}

// --- variables

bool TMacro::HasMissingRequiredData() const {
  return std::any_of(commands_.begin(), commands_.end(), [&](const auto& command) {
    const QString& id = command->ExternalData.ExternalDataID;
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
      value = node->GetText();
      DataDocument->ReleaseNode(node);
    }
  return value;
}

void TMacro::SetVariable(const QString& name, const QString& value) {
  const QString target = Substitute(name);
  if (target.isEmpty() || !DataOut) return;
  TNameValueLines(*DataOut).SetValue(target, value);
}

QString TMacro::GetVariableValue(const QString& name) const {
  return Substitute(QLatin1Char('%') + name + QLatin1Char('%'));
}

QString TMacro::CurrentValue(const QString& name) const {
  const QString target = Substitute(name);
  if (DataOut) {
    const int index = TNameValueLines(*DataOut).IndexOfName(target);
    if (index >= 0) return TNameValueLines::ValueOfLine(DataOut->at(index));
  }
  return VariableExists(target) ? LookupVariable(target) : QString();
}

namespace {

// The table-position markers of the web-page functions are never variables.
QString MarkPositions(QString text) {
  text.replace(QStringLiteral("%ORIGIN%"), QStringLiteral("!ORIGIN!"));
  text.replace(QStringLiteral("%FIRST%"), QStringLiteral("!FIRST!"));
  text.replace(QStringLiteral("%LAST%"), QStringLiteral("!LAST!"));
  return text;
}

qsizetype FirstReference(const QString& text, const QList<bool>& literal) {
  for (qsizetype i = text.indexOf(QLatin1Char('%')); i >= 0; i = text.indexOf(QLatin1Char('%'), i + 1))
    if (!literal[i]) return i;
  return -1;
}

}  // namespace

bool TMacro::NameExists(const QString& name) const {
  return (DataOut && TNameValueLines(*DataOut).IndexOfName(name) >= 0) || VariableExists(name);
}

QList<bool> TMacro::LiteralPercents(const QString& value) const {
  QList<bool> literal(value.size(), false);
  qsizetype i = value.indexOf(QLatin1Char('%'));
  while (i >= 0) {
    const qsizetype close = value.indexOf(QLatin1Char('%'), i + 1);
    if (close > i + 1 && NameExists(value.mid(i + 1, close - i - 1))) {
      i = value.indexOf(QLatin1Char('%'), close + 1);
      continue;
    }
    literal[i] = true;
    i = value.indexOf(QLatin1Char('%'), i + 1);
  }
  return literal;
}

QString TMacro::SubstituteVars(const QString& text, bool numeric) const {
  if (!text.contains(QLatin1Char('%'))) return text;
  const QString marked = MarkPositions(text);
  return SubstitutePass(marked, QList<bool>(marked.size(), false), numeric, 1);
}

QString TMacro::SubstitutePass(const QString& text, const QList<bool>& literal, bool numeric, int pass) const {
  const qsizetype open = FirstReference(text, literal);
  if (open < 0) return text;
  qsizetype first = 0, last = text.size();
  while (first < last && text[first].unicode() <= 32) ++first;
  while (last > first && text[last - 1].unicode() <= 32) --last;
  const qsizetype close = text.indexOf(QLatin1Char('%'), open + 1);
  const bool closed = close >= 0 && close < last;
  const QString name = text.mid(open + 1, (closed ? close : last) - open - 1);
  const qsizetype restStart = closed ? close + 1 : last;
  const QString rest = text.mid(restStart, last - restStart);
  QString value;
  bool put = false;
  if (DataOut) {
    const TNameValueLines out(*DataOut);
    const int index = out.IndexOfName(name);
    if (index >= 0) {
      value = TNameValueLines::ValueOfLine(DataOut->at(index));
      put = true;
    } else if (VariableExists(name)) {
      value = LookupVariable(name);
      put = true;
    }
  }
  if (!put) return numeric && DataOut ? QStringLiteral("0") : QString();
  value = MarkPositions(value);
  const QString result = text.mid(first, open - first) + value + rest;
  const QList<bool> marks =
      literal.mid(first, open - first) + LiteralPercents(value) + literal.mid(restStart, last - restStart);
  // A value that refers to itself would recurse without end: the text stays as it stands.
  if (rest != QLatin1String("%") && pass < kMaxSubstitutionPasses) return SubstitutePass(result, marks, numeric, pass + 1);
  return result;
}
