/*
 * Rates a quote without a window, entering the request's values through the same controls and
 * handlers an agent would use. RunQuote drives the order: build the session, apply the inputs,
 * rate, then hand the rated session to the callback. While it lives the session is the program's
 * message receiver, so what would have been a dialog is collected as text and can serve as the
 * reason for a failure. Each input is checked right after it is entered and again when all are in,
 * since handlers may reset a value or change another field.
 */
#include "rating/QuoteRunner.h"

#include <QDir>
#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "foundation/CBDatabase.h"
#include "foundation/Exception.h"
#include "foundation/MessageBoxes.h"
#include "foundation/NumEditText.h"
#include "rating/ControlSpec.h"
#include "rating/InputControl.h"
#include "rating/MultiEntryTessaronClass.h"
#include "rating/QuoteError.h"
#include "rating/QuoteInputs.h"
#include "rating/StateQuoteFactory.h"
#include "rating/TessaronDatabase.h"
#include "rating/TessaronQuote.h"

namespace {

QString WithSeparator(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('/');
}

// The edits whose exit handler gives the value its sign: credits are made negative, the
// terrorism rates and fees positive, whatever sign the agent typed.
bool HandlerSetsSign(const QString& name) {
  for (const char* field : {"txtLossMgmt", "txtConstCredit", "txtTerrorism", "txtTerrorismDom", "txtFees"})
    if (name.compare(QLatin1String(field), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Whether a check box should end up checked; false with ok unset for an unknown word.
bool CheckedOfText(const QString& text, bool& ok) {
  const QString word = text.trimmed().toLower();
  ok = true;
  for (const char* yes : {"1", "yes", "true", "on", "checked"})
    if (word == QLatin1String(yes)) return true;
  // The empty word is in this list, so "NAME=" clears a check box.
  for (const char* no : {"0", "no", "false", "off", "unchecked", ""})
    if (word == QLatin1String(no)) return false;
  ok = false;
  return false;
}

}  // namespace

TClassAmount ParseClassAmount(const QString& text) {
  // "8810-01=1,250,000" gives code 8810, sub code 01 and amount 1250000; "8810=500" gives an empty
  // sub code. A sign or a decimal point in the amount does not match.
  static const QRegularExpression pattern(QStringLiteral("^\\s*([^-=\\s]+)(?:-([^=\\s]*))?\\s*=\\s*([0-9][0-9,]*)\\s*$"));
  const QRegularExpressionMatch match = pattern.match(text);
  bool ok = false;
  // Read as 64 bits so that an amount above 2147483647 is seen and refused instead of wrapping. ok
  // stays false when the pattern does not match.
  const qint64 amount = match.hasMatch() ? match.captured(3).remove(QLatin1Char(',')).toLongLong(&ok) : 0;
  if (!ok || amount > std::numeric_limits<qint32>::max())
    throw EQuoteError(QStringLiteral("\"") + text + QStringLiteral("\" is not a class and amount (CODE[-SUB]=AMOUNT)"));
  return {match.captured(1), match.captured(2), qint32(amount)};
}

std::pair<QString, QString> ParseInputAssignment(const QString& text) {
  const int equals = text.indexOf(QLatin1Char('='));
  // Below 1 covers both a missing "=" (-1) and an empty name (0).
  if (equals < 1) throw EQuoteError(QStringLiteral("\"") + text + QStringLiteral("\" is not an input (NAME=VALUE)"));
  // Only the first "=" divides, and the value keeps its blanks: "A= 5=6" gives "A" and " 5=6".
  return {text.left(equals).trimmed(), text.mid(equals + 1)};
}

TQuoteSession::TQuoteSession(const TQuoteRequest& request)
    : previous_(&Interaction()), forward_(request.ForwardMessages) {
  // Installed before the database and the quote are made, so that messages from their setup are
  // collected too.
  SetInteraction(this);
  try {
    const QString dataFolder = WithSeparator(request.DataFolder);
    QDir programDir(dataFolder);
    programDir.cdUp();
    // A database passed in stays the caller's; only one made here is freed with the session.
    if (!request.Database) ownDatabase_ = TCBDatabase::CreateDatabase<TTessaronDatabase>(dataFolder);

    TQuoteContext context;
    context.Database = request.Database ? request.Database : ownDatabase_.get();
    context.Store = request.Store;
    context.ProgramFolder = WithSeparator(programDir.path());
    context.DataFolder = dataFolder;
    const TDateTime effective = request.EffectiveDate;
    // The context's today is the requested effective date, not the clock's. It is copied into the
    // function, which therefore does not refer back to the request.
    context.Today = [effective] { return effective; };
    lobInfo_.State = request.State.trimmed().toUpper();
    quote_ = CreateStateQuote(StateIdOfAbbreviation(lobInfo_.State), context, request.PlanID, nullptr, lobInfo_);
    TTessaronQuote& quote = *quote_;
    // The date asked for, not one moved to the plan's first rating date.
    quote.SetEffectiveDate(request.EffectiveDate);
    if (!quote.LoadClassList())
      throw EQuoteError(LastMessageOr(QStringLiteral("The classes of this plan could not be loaded")));

    // Payroll and head count of one class may come in two entries; either one only once.
    std::map<TTessaronClass*, bool> added;
    const auto addClass = [&](const TClassAmount& entry, std::set<TTessaronClass*>& given) -> TTessaronClass& {
      const QString name = entry.SubCode.isEmpty() ? entry.Code : entry.Code + QLatin1Char('-') + entry.SubCode;
      TTessaronClass* item = quote.FindAvailableClass(entry.Code, entry.SubCode);
      if (!item) throw EQuoteError(QStringLiteral("Class ") + name + QStringLiteral(" is not available on this plan"));
      // Duplicates are judged by the class found, not by the text given. Payrolls and employees
      // have a set each, while the added map is shared, so a class named in both lists is added to
      // the quote once.
      if (!given.insert(item).second)
        throw EInputRefused(QStringLiteral("Class ") + name + QStringLiteral(" is given twice"));
      if (!added[item] && !quote.AddClass(*item)) throw EQuoteError(LastMessageOr(QStringLiteral("Class not added")));
      added[item] = true;
      return *item;
    };
    std::set<TTessaronClass*> payrolls, employees;
    for (const TClassAmount& entry : request.Payrolls) {
      TTessaronClass& item = addClass(entry, payrolls);
      item.SetPayroll(entry.Amount);
      // A class rated by territory holds its payroll in its entries: the total given goes
      // where a stored total without entries goes, with the same message, so that a save
      // stores the payroll given (the class's payroll is its entries').
      if (auto* multi = dynamic_cast<TMultiEntryTessaronClass*>(&item); multi && entry.Amount != 0) {
        const QString unbroken = multi->TakeTotalWithoutEntries(entry.Amount);
        if (!unbroken.isEmpty()) ShowInformation(unbroken);
      }
    }
    for (const TClassAmount& entry : request.Employees) addClass(entry, employees).SetEmployees(entry.Amount);

    // As the quote window does on opening.
    quote.Inputs().Load(&owner_);
    quote.SetupDetailControls();
    quote.HookDetailControlEvents();
    quote.UpdateConstructionCreditControl();
    // The result is not looked at: inputs still to come may change it, and Rate gives the verdict.
    quote.CalculatePremium();
  } catch (...) {
    // A constructor that throws gets no destructor call, so the former receiver is put back here;
    // otherwise later messages would go to a session that no longer exists.
    SetInteraction(previous_);
    throw;
  }
}

TQuoteSession::~TQuoteSession() {
  // The quote goes first because its context points to the database. The receiver is changed last,
  // so messages during the teardown still arrive here, and only if no other receiver has taken
  // over since.
  quote_.reset();
  ownDatabase_.reset();
  if (&Interaction() == this) SetInteraction(previous_);
}

void TQuoteSession::ShowMessage(const QString& text, TMsgDlgType type) {
  messages_ << text;
  if (forward_) previous_->ShowMessage(text, type);
}

// Without forwarding nobody is asked: the answer here is no, and AskYesNoCancel gives Cancel. The
// question is still recorded and can end up as the reported error.
bool TQuoteSession::AskYesNo(const QString& text) {
  messages_ << text;
  return forward_ ? previous_->AskYesNo(text) : false;
}

TQuestionAnswer TQuoteSession::AskYesNoCancel(const QString& text) {
  messages_ << text;
  return forward_ ? previous_->AskYesNoCancel(text) : TQuestionAnswer::Cancel;
}

QString TQuoteSession::LastMessageOr(const QString& text) const {
  return messages_.isEmpty() ? text : messages_.last();
}

void TQuoteSession::ApplyInput(const QString& name, const QString& value) {
  TInputControl* control = quote_->Inputs().ControlByName(name);
  if (!control) throw EQuoteError(QStringLiteral("There is no input ") + name + QStringLiteral(" on this quote"));
  // A control the quote does not rate from has no field handler.
  if (!control->OnChange && !control->OnExit && !control->OnClick)
    throw EQuoteError(name + QStringLiteral(" is not a rating input of this plan"));
  if (control->IsList()) {
    if (control->IndexOfItem(value) < 0)
      throw EQuoteError(QStringLiteral("\"") + value + QStringLiteral("\" is not an entry of ") + name);
    if (!control->Commit(value)) throw EQuoteError(name + QStringLiteral(" takes no input on this quote"));
    return;
  }
  if (control->Kind() == TInputKind::CheckBox) {
    bool ok = false;
    const bool checked = CheckedOfText(value, ok);
    if (!ok) throw EQuoteError(QStringLiteral("\"") + value + QStringLiteral("\" does not say whether ") + name +
                               QStringLiteral(" is checked"));
    // A click flips the box, so it is sent only when the state differs; asking for the state it
    // already has does nothing.
    if (control->Checked() != checked && !control->Click())
      throw EQuoteError(name + QStringLiteral(" takes no input on this quote"));
    return;
  }
  if (!control->TakesInput()) throw EQuoteError(name + QStringLiteral(" takes no input on this quote"));
  // The field is entered before the value is committed, because a refusing check puts back the
  // text held on entry. The outcome of Commit is not tested here; ApplyInputs finds out through
  // Holds.
  control->Enter();
  control->Commit(value);
}

bool TQuoteSession::Holds(const QString& name, const QString& value, QString& why) const {
  const TInputControl* control = quote_->Inputs().ControlByName(name);
  if (!control) {
    why = QStringLiteral("There is no input ") + name + QStringLiteral(" on this quote");
    return false;
  }
  bool held = false;
  double asked = 0;
  if (control->IsList()) {
    // The first test matters when nothing is selected: an unknown entry also has a negative index,
    // and the two must not count as a match.
    held = control->ItemIndex() >= 0 && control->ItemIndex() == control->IndexOfItem(value);
  } else if (control->Kind() == TInputKind::CheckBox) {
    bool ok = false;
    // CheckedOfText sets ok before it is read, so an unknown word is not held even by an unchecked
    // box.
    held = control->Checked() == CheckedOfText(value, ok) && ok;
  } else if (control->IsEdit() && InputNumberOfText(value, asked)) {
    // A currency edit keeps its decimals; only the fields whose handler sets the sign may
    // differ from the value given in sign (a reset 1.00 is no -1).
    const TControlSpec* spec = quote_->Inputs().GetControlInterface()->FindSpecByControl(control);
    const unsigned decimals = spec ? unsigned(qBound(0, int(spec->Decimals), 15)) : 2;
    if (control->IsCurrency()) asked = NumEditContentOfValue(asked, {decimals, true, {}}).Value;
    const double scale = std::pow(10.0, decimals);
    const double holds = control->Value();
    // Compared as whole numbers at the field's decimals: with two, 1.256 asked and 1.26 held both
    // give 126. For a field whose handler sets the sign, 5 asked and -5 held match as 500.
    held = std::round(holds * scale) == std::round(asked * scale) ||
           (HandlerSetsSign(name) && std::round(qAbs(holds) * scale) == std::round(qAbs(asked) * scale));
  } else {
    held = control->Text().trimmed() == value.trimmed();
  }
  if (!held)
    why = name + QLatin1Char('=') + value + QStringLiteral(" was not taken: the field holds ") +
          (control->IsList() && control->ItemIndex() < 0 ? QStringLiteral("no entry") : control->Text().trimmed());
  return held;
}

void TQuoteSession::ApplyInputs(const std::vector<std::pair<QString, QString>>& inputs) {
  for (const auto& [name, value] : inputs) {
    const qsizetype shown = Messages().size();
    try {
      ApplyInput(name, value);
    } catch (const EConvertError& e) {
      // Failures of a single input all leave as EInputRefused, which RunQuote reports apart from
      // failures of the quote itself.
      throw EInputRefused(e.Message());
    } catch (const EInputRefused&) {
      throw;
    } catch (const EQuoteError& e) {
      throw EInputRefused(e.Message());
    }
    // A field handler that refused or reset the value said why.
    QString why;
    if (!Holds(name, value, why))
      throw EInputRefused(Messages().size() > shown ? Messages().last() : why);
  }
  // Nor may a later input have changed an earlier one (merit and experience modification
  // exclude each other).
  std::map<QString, QString> last;
  // When a name is given twice, in whatever case, the last value wins: after txtFees=10 and
  // TXTFEES=20 only 20 has to hold at the end.
  for (const auto& [name, value] : inputs) last[name.toLower()] = value;
  for (const auto& [name, value] : inputs) {
    QString why;
    if (last[name.toLower()] == value && !Holds(name, value, why))
      throw EInputRefused(name + QLatin1Char('=') + value + QStringLiteral(" was changed by a later input: ") +
                          TQuoteInputs::ControlText(quote_->Inputs().ControlByName(name)).trimmed() +
                          QStringLiteral(" instead"));
  }
}

// A calculation that succeeds without yielding a premium counts as not rated.
bool TQuoteSession::Rate() { return quote_->CalculatePremium() && quote_->HasPremium(); }

TQuoteResult RunQuote(const TQuoteRequest& request, const std::function<void(TQuoteSession&)>& rated) {
  TQuoteResult result;
  std::unique_ptr<TQuoteSession> session;
  try {
    session = std::make_unique<TQuoteSession>(request);
    session->ApplyInputs(request.Inputs);
    result.Rated = session->Rate();
    if (result.Rated) {
      result.Terms = session->Quote().PremiumTerms();
      // The callback runs inside the try, so an Exception it throws turns a rated result into a
      // failed one with its terms cleared.
      if (rated) rated(*session);
    } else {
      result.Error = session->Messages().isEmpty() ? QStringLiteral("No premium can be calculated for this quote")
                                                   : session->Messages().last();
    }
  } catch (const Exception& e) {
    result.Rated = false;
    result.Terms.clear();
    result.Error = e.Message();
    result.InputRefused = dynamic_cast<const EInputRefused*>(&e) != nullptr;
  }
  // The session is declared outside the try so that its messages survive a refused input. If its
  // constructor threw there is none, and only Error tells the reason.
  if (session) result.Messages = session->Messages();
  return result;
}
