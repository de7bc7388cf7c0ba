#include "rating/TessaronQuoteDBInterface.h"

#include <QRegularExpression>
#include <QStorageInfo>
#include <cmath>
#include <optional>

#include "foundation/CBDatabase.h"
#include "foundation/CBTable.h"
#include "foundation/DateTime.h"
#include "foundation/Interaction.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MoneyFormat.h"
#include "foundation/SortedList.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "rating/ControlInterface.h"
#include "rating/CustLOBInfo.h"
#include "rating/ModelInputControl.h"
#include "rating/MultiEntryTessaronClass.h"
#include "rating/NewYorkConstructionClass.h"
#include "rating/QuoteInputs.h"
#include "rating/QuoteSaveJournal.h"
#include "rating/QuoteStoreError.h"
#include "rating/TessaronQuote.h"

namespace {

constexpr int kDownPaymentType = TTessaronCustDBO::DownPaymentType;
// The Down Payment window's bound.
constexpr double kMaxDownPercent = 100;

QString downPercentText(double down) { return QString::number(down, 'f', 2); }

qint64 freeBytes(const QString& folder) { return QStorageInfo(platform::resolveCaseInsensitive(folder)).bytesAvailable(); }

}  // namespace

TTessaronQuoteDBInterface::TTessaronQuoteDBInterface(std::function<TCBDatabase*()> database, QString quoteFolder)
    : database_(std::move(database)), folder_(std::move(quoteFolder)), numbers_(folder_) {}

TTessaronQuoteDBInterface::TTessaronQuoteDBInterface(TCBDatabase& database, QString quoteFolder)
    : TTessaronQuoteDBInterface([&database] { return &database; }, std::move(quoteFolder)) {}

TTessaronQuoteDBInterface::~TTessaronQuoteDBInterface() = default;

TTessaronCustDBO& TTessaronQuoteDBInterface::GetCustDBO() {
  if (!store_) {
    TCBDatabase* database = database_ ? database_() : nullptr;
    if (!database) throw EQuoteStoreError(QStringLiteral("The quote store has no database to open its tables in"));
    store_ = std::make_unique<TTessaronCustDBO>(*database, folder_);
    // A save that another run left unfinished (not one that is running: rebuilding the
    // indexes would then shut out the copies opening the tables meanwhile).
    repairPending_ = TQuoteSaveJournal::AnyUnfinished(folder_);
  } else if (!repairPending_ && TQuoteSaveJournal::AnyLeft(folder_)) {
    // Another copy died in the middle of a save while this one runs: its rows as last
    // saved go back before anything is read, so that no part of the half-done save is
    // shown, or saved again with the rest of the quote. (Saves still running are left.)
    recoverSaves();
  }
  // An undo that wanted space is tried again once the disk has more free than it had then.
  if (repairPending_ && !notUndone_.isEmpty() && freeBytes(folder_) <= freeWhenNotUndone_)
    return *store_;
  if (repairPending_) {
    repairPending_ = false;
    // A write that failed halfway may have left a row its index does not find; the
    // indexes are rebuilt before the rows as last saved are put back.
    store_->Reopen(true);
    try {
      recoverSaves();
    } catch (...) {
      repairPending_ = true;
      store_->Reopen();
      throw;
    }
    if (!notUndone_.isEmpty()) {
      repairPending_ = true;
      freeWhenNotUndone_ = freeBytes(folder_);
      store_->Reopen();
    }
  }
  return *store_;
}

void TTessaronQuoteDBInterface::recoverSaves() {
  try {
    TQuoteSaveJournal::Recover(folder_, *store_);
    notUndone_.clear();
  } catch (const EQuoteSaveNotUndone& e) {
    // For want of space: the other quotes are read as they are, these are refused.
    notUndone_ = e.Quotes();
  }
}

QString TTessaronQuoteDBInterface::SavesNotUndoneMessage() const {
  return notUndone_.isEmpty() ? QString() : TQuoteSaveJournal::NotUndoneMessage(folder_, notUndone_);
}

int TTessaronQuoteDBInterface::NextCustomerID() {
  TTessaronCustDBO& store = GetCustDBO();
  return numbers_.NextCustomerID([&store](int number) { return store.CustomerExists(number); });
}

int TTessaronQuoteDBInterface::NextQuoteID() {
  TTessaronCustDBO& store = GetCustDBO();
  return numbers_.NextQuoteID([&store](int number) { return store.QuoteNumberUsed(number); });
}

qint32 TTessaronQuoteDBInterface::SavedPlanID(qint32 quoteId, qint32 fallback) {
  TTessaronCustDBO& store = GetCustDBO();
  const TQuoteSaveJournal::TReading reading(folder_, store, quoteId);
  return store.LoadSavedPlan(quoteId, fallback);
}

void TTessaronQuoteDBInterface::ReadCustomer(TTvkRatingClient& customer) {
  TTessaronCustDBO& store = GetCustDBO();
  store.LoadCustomer(customer);
  if (!customer.Stored()) return;
  customer.Quotes.Clear();
  for (auto& header : store.LoadQuoteRecords(customer.ID())) {
    try {
      customer.Quotes.Add(header.get());
      header.release();
    } catch (const ESortedListError&) {
      // A second row of the same quote number: the first stands.
    }
  }
}

// --- saving

bool TTessaronQuoteDBInterface::SaveQuote(TTessaronQuote& quote) {
  // (First: what was lost may be the very classes.)
  if (quote.PartlyRestored()) {
    ShowError(QStringLiteral("Part of this quote could not be read when it was opened, and saving it would replace "
                             "the stored quote with what was read.  The quote has not been saved; close it and "
                             "open it again.\r\r") +
              quote.Unrestored().join(QStringLiteral("\r\r")));
    return false;
  }
  if (quote.GetActiveClasses().IsEmpty()) {
    ShowInformation(QStringLiteral("Cannot save Quote without active classes"));
    return false;
  }
  const TTvkRatingClient& customer = quote.Customer();
  const bool noName = (customer.FirstName() + customer.LastName()).trimmed().isEmpty();
  if (noName || quote.LOBInfo()->IsDescriptionEmpty()) {
    if (!EditCustomerInfo || !EditCustomerInfo(quote)) return false;
  }
  TCursorScope cursor(TScreenCursor::crHourGlass);
  try {
    writeQuote(quote);
  } catch (const Exception& error) {
    ShowError(QStringLiteral("The quote could not be saved.  The quote as it was last saved is kept.\r\r") +
              error.Message());
    return false;
  }
  quote.SetModified(0);
  return true;
}

void TTessaronQuoteDBInterface::writeQuote(TTessaronQuote& quote) {
  TTessaronCustDBO& store = GetCustDBO();
  TCustLOBInfo& header = *quote.LOBInfo();
  // Nothing is begun on a table whose header miscounts its records, nor with a text no
  // row may hold: the save is refused whole.
  store.RefuseWritesWhenDamaged();
  store.CheckTexts(quote.Customer(), header, quote.AcceptedStoredForms());
  // Numbers are taken before any row is written: a save that fails leaves a gap.
  if (quote.Customer().ID() < 1) quote.Customer().SetID(NextCustomerID());
  header.SetCustNum(quote.Customer().ID());
  if (quote.QuoteID() < 1) quote.SetQuoteID(NextQuoteID());
  // Always: a header that does not carry the quote's number would write its row under
  // another quote, and the quote's own rows could never be listed or reopened.
  header.SetQuoteID(quote.QuoteID());
  if (header.LOB() == 0) header.SetLOB(1);
  if (header.State.trimmed().isEmpty()) header.State = quote.StateAbbrev();
  quote.QuoteHeader().SetQuoteID(quote.QuoteID());
  quote.QuoteHeader().SetCustNum(quote.Customer().ID());
  const qint32 quoteID = quote.QuoteID();

  // Everything the rows hold is taken from the quote before the first row is written.
  const std::map<qint32, TStoredValue> inputs = quote.Inputs().StoredValues();
  std::vector<const TTessaronClass*> classes;
  for (int i = 0; i < quote.GetActiveClasses().Count(); ++i) classes.push_back(quote.GetActiveClasses()[i]);
  const QString down = downPercentText(quote.PlanProfile().Down);

  // (A save of this quote that another run left unfinished is put back first.)
  std::optional<TQuoteSaveJournal> journal;
  try {
    journal.emplace(folder_, store, quoteID, quote.Customer().ID());
    store.SaveCustomer(quote.Customer(), quote.AcceptedStoredForms());
    store.SaveQuoteRecord(header, quote.AcceptedStoredForms());
    store.SavePlan(quoteID, quote.PlanID());
    for (const auto& [field, value] : inputs) {
      if (value.IsText)
        store.SaveControlText(quoteID, field, value.Text);
      else
        store.SaveControlLogical(quoteID, field, value.Number != 0);
    }
    store.SaveClasses(quoteID, classes);
    // The deviation of a multi-entry class is kept too, so that it rates the same again.
    for (const TTessaronClass* item : classes)
      if (dynamic_cast<const TMultiEntryTessaronClass*>(item)) store.SaveDeviation(quoteID, *item);
    store.SaveMiscValue(quoteID, kDownPaymentType, down, 0);
    store.FlushAll();
  } catch (...) {
    // Nothing half written may reach the disk later; the rows as last saved go back with
    // the next use of the store.
    journal.reset();
    store.Reopen();
    repairPending_ = true;
    throw;
  }
  try {
    journal->Commit();
  } catch (...) {
    // The journal stays: the save is not complete, and the rows as last saved go back.
    repairPending_ = true;
    throw;
  }
}

// --- loading

void TTessaronQuoteDBInterface::LoadQuote(TTessaronQuote& quote) {
  TCursorScope cursor(TScreenCursor::crHourGlass);
  TTessaronCustDBO& store = GetCustDBO();
  // Read whole, never while another copy is half-way through saving the quote.
  const TQuoteSaveJournal::TReading reading(folder_, store, quote.QuoteID());
  // Whatever cannot be read is said, and the rest of the quote loads; the quote is then
  // marked so that what was read never replaces the stored quote.
  QStringList lost, changed;
  const auto step = [&lost](const std::function<void()>& action) {
    try {
      action();
    } catch (const Exception& error) {
      lost << error.Message();
    }
  };
  step([&] { checkHeader(quote, lost); });
  step([&] { store.LoadPlan(quote.QuoteID()); });
  step([&] { restoreInputs(quote, lost, changed); });
  step([&] {
    if (quote.LoadClassList()) restoreClasses(quote, lost, changed);
  });
  step([&] { restoreDownPayment(quote, changed); });
  step([&] { checkEffectiveDate(quote, changed); });
  // A row whose quote number cannot be read may be this quote's; a table whose header
  // miscounts its records reads without some of them.
  step([&] { lost << store.RowsOfNoQuote(); });
  lost << store.DamagedTables();
  lost.removeDuplicates();
  quote.SetUnrestored(lost);
  quote.SetReopenChanges(changed);
  if (!changed.isEmpty()) quote.SetModified(1);
  if (!lost.isEmpty())
    ShowInformation(QStringLiteral("Part of the stored quote could not be read and was not restored:\r\r") +
                    lost.join(QStringLiteral("\r\r")) +
                    QStringLiteral("\r\rThe quote will not be saved over the stored one."));
}

void TTessaronQuoteDBInterface::checkHeader(TTessaronQuote& quote, QStringList& lost) {
  // The header was read before the quote was made, where a date that cannot be read is
  // left empty and a customer row that cannot be found leaves the customer empty.
  lost << GetCustDBO().HeaderProblems(quote.QuoteID());
}

void TTessaronQuoteDBInterface::restoreInputs(TTessaronQuote& quote, QStringList& lost, QStringList& changed) {
  TTessaronCustDBO& store = GetCustDBO();
  TControlInterface* controls = quote.Inputs().Controls();
  if (!controls) return;
  const auto stored = store.LoadControlValues(quote.QuoteID(), lost);
  const QString table = store.CUSTWCUI->FileName;
  for (const auto& spec : controls->Specs) {
    if (spec->DataField < 1 || !spec->Active || !spec->Visible) continue;
    const auto found = stored.find(spec->DataField);
    if (found == stored.end()) continue;
    const TTessaronCustDBO::TStoredInput& input = found->second;
    if (!input.Error.isEmpty()) {
      lost << spec->Name + QStringLiteral(" has not been restored: ") + input.Error;
      continue;
    }
    QString text = input.Text;
    if (text == QStringLiteral("1000/10000/1000")) text = QStringLiteral("1000/1000/1000");
    const QString shown = platform::visibleText(platform::toWindows1252(input.Text));
    bool kept = true;
    try {
      text = quote.RestoredInputText(*spec, text);
      kept = TControlInterface::SetStoredValue(*spec, text, input.Flag ? 1 : 0);
    } catch (const EConvertError&) {
      // Not a number at all (a tab before it included), or not a finite one.
      lost << QStringLiteral("The stored value of ") + shown + QStringLiteral(" for ") + spec->Name +
                  QStringLiteral(" (table ") + table + QStringLiteral(") is not a valid value and has not been restored.");
      continue;
    }
    // A list's value no longer among its entries is set to the first (with its message);
    // any other value meets its field's check as if the agent had typed it and left it.
    TInputControl* control = spec->Control.get();
    if (control && (!kept || quote.Inputs().CheckAsLeft(*control)))
      changed << QStringLiteral("The stored value of %1 for %2 (table %3) became %4.")
                     .arg(shown, spec->Name, table, control->Text().trimmed());
  }
}

void TTessaronQuoteDBInterface::restoreClasses(TTessaronQuote& quote, QStringList& lost, QStringList& changed) {
  if (!quote.AvailableClasses()) return;
  lost << GetCustDBO().RestoreClasses(quote.QuoteID(), *quote.AvailableClasses(), quote.GetActiveClasses(), &changed);
}

void TTessaronQuoteDBInterface::restoreDownPayment(TTessaronQuote& quote, QStringList& changed) {
  TTessaronCustDBO& store = GetCustDBO();
  const std::optional<QString> text = store.StoredMiscValue(quote.QuoteID(), kDownPaymentType, 0);
  const QString planDown = QStringLiteral("; the plan's down payment of ") +
                           downPercentText(quote.PlanProfile().Down) + QStringLiteral("% is used.");
  if (!text)
    throw EQuoteStoreError(TTessaronCustDBO::NoRowMessage(*store.CUSTMISC, QStringLiteral("down payment row"),
                                                          quote.QuoteID())
                               .chopped(1) +
                           planDown);
  const QString shown = platform::visibleText(platform::toWindows1252(*text));
  bool ok = false;
  const double down = text->toDouble(&ok);
  // ("inf" and "nan" read as numbers, but no premium can be figured from them.)
  if (!ok || !std::isfinite(down))
    throw EQuoteStoreError(QStringLiteral("The stored down payment of ") + shown + QStringLiteral(" (table ") +
                           store.CUSTMISC->FileName + QStringLiteral(") is not a number") + planDown);
  // A percentage as the store writes it and the Down Payment window leaves it: digits, and
  // at most two decimals after a point (the plan's own has two), nothing around them but
  // the field's blanks. A number above 100 becomes 100, as the window makes it; any other
  // number written otherwise (a sign, an exponent, more decimals, a tab) is no percentage
  // the program wrote, and the plan's stands.
  static const QRegularExpression percentage(QStringLiteral("^(?:[0-9]+(?:\\.[0-9]{0,2})?|\\.[0-9]{1,2})$"));
  QString change;
  if (down > kMaxDownPercent) {
    quote.PlanProfile().Down = kMaxDownPercent;
    change = downPercentText(kMaxDownPercent) + QStringLiteral(", as the Down Payment window sets a percentage above 100");
  } else if (!percentage.match(*text).hasMatch()) {
    change = downPercentText(quote.PlanProfile().Down) +
             QStringLiteral(", the plan's down payment: it is not a percentage from 0 to 100 with at most two "
                            "decimals");
  } else {
    quote.PlanProfile().Down = down;
    return;
  }
  const QString sentence = QStringLiteral("The stored down payment of ") + shown + QStringLiteral(" (table ") +
                           store.CUSTMISC->FileName + QStringLiteral(") became ") + change + QLatin1Char('.');
  ShowInformation(sentence);
  changed << sentence;
}

void TTessaronQuoteDBInterface::checkEffectiveDate(TTessaronQuote& quote, QStringList& changed) {
  // The quote rates from the rate book's first date when its stored date lies before it
  // (told as the quote is made): it is no longer the stored quote. (A date that cannot be
  // read is told with the header.)
  quote.SetReopenDateMove(QString());
  TCustLOBInfo stored;
  if (!GetCustDBO().LoadQuoteRecord(quote.QuoteID(), stored)) return;
  if (stored.Effective() == NullDate || stored.Effective() == quote.EffectiveDate()) return;
  const QString sentence =
      QStringLiteral("The stored effective date of %1 (table %2) became %3, the first date the rates hold.")
          .arg(DateToStr(stored.Effective()), GetCustDBO().CUST_LOB->FileName, DateToStr(quote.EffectiveDate()));
  changed << sentence;
  quote.SetReopenDateMove(sentence);
}
