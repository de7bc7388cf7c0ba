// quote-store --data FOLDER [--quotes FOLDER] COMMAND ...
//   save --state MA|NJ --plan N --date mm/dd/yyyy [--class ...] [--employees ...] [--input ...]
//        --company NAME [--street S --city C --zip Z] [--customer N [--quote M]]
//   load M | list | delete M | delete-customer N | pack | repair
// quote-store --data FOLDER [--quotes FOLDER] -
//   each line of the standard input one of the commands above, run in turn
// The program's quote store without a window: the application information over the data
// folder (the rate tables) and the quote folder (the customer tables and datainfo.ini,
// the data folder unless --quotes names another), its quote store and customer tables,
// so that numbers, save journal and table locks work as in the program. A save rates as
// rate-quote does and prints Customer, Quote and TotalPremium; load reopens a quote as the
// quote window does and prints its terms as rate-quote does. repair is the main window's
// Pack and Reindex Data over the quote folder: header repair, then pack, then the rate
// tables packed; it prints what it did to each folder. It never asks anything: the store's
// messages go to standard error.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "QuoteCommandLine.h"
#include "foundation/CBDatabase.h"
#include "foundation/CBTable.h"
#include "foundation/Exception.h"
#include "foundation/FileUtils.h"
#include "foundation/Interaction.h"
#include "foundation/MessageBoxes.h"
#include "platform/Paths.h"
#include "rating/CustLOBInfo.h"
#include "rating/DataInfoNumbers.h"
#include "rating/FileLock.h"
#include "rating/ModelInputControl.h"
#include "rating/QuoteError.h"
#include "rating/QuoteFolderRepair.h"
#include "rating/QuoteSaveJournal.h"
#include "rating/QuoteInputs.h"
#include "rating/RateTableNames.h"
#include "rating/StateQuoteFactory.h"
#include "rating/TessaronAppInfo.h"
#include "rating/TvkRatingClient.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: quote-store --data FOLDER [--quotes FOLDER] COMMAND\n"
               "  save %s\n"
               "        --company NAME [--street S --city C --zip Z] [--customer N [--quote M]]\n"
               "  load QUOTE | list | delete QUOTE | delete-customer CUSTOMER | pack | repair\n",
               kRatingOptionsUsage);
  return 2;
}

bool positiveNumber(const QString& text, qint32& number) {
  bool ok = false;
  number = text.toInt(&ok);
  return ok && number > 0;
}

// The boxes shown while the object lives, kept rather than printed: for a command that
// says in its own words what they told.
class TKeptBoxes final : public IInteraction {
 public:
  TKeptBoxes() { SetInteraction(this); }
  ~TKeptBoxes() override { SetInteraction(nullptr); }
  TKeptBoxes(const TKeptBoxes&) = delete;
  TKeptBoxes& operator=(const TKeptBoxes&) = delete;
  void ShowMessage(const QString& text, TMsgDlgType) override { Texts << text; }
  bool AskYesNo(const QString&) override { return false; }
  TScreenCursor ScreenCursor() const override { return TScreenCursor::crDefault; }
  void SetScreenCursor(TScreenCursor) override {}
  QStringList Texts;
};

// A quote folder without any customer table starts with copies of the data folder's, as
// an installation ships them. Under the folder's number lock: copies started together
// set it up once.
void prepareQuoteFolder(const QString& dataFolder, const QString& quoteFolder) {
  if (!QFileInfo(platform::resolveCaseInsensitive(quoteFolder)).isDir())
    throw Exception(QStringLiteral("The quote folder ") + platform::shownPath(quoteFolder) + QStringLiteral(" does not exist"));
  const TFileLock lock(TDataInfoNumbers(quoteFolder).LockFileName());
  for (const QString& table : ratetables::CustomerTables)
    if (QFileInfo::exists(platform::resolveCaseInsensitive(quoteFolder + table))) return;
  auto installed = TCBDatabase::CreateDatabase<TCBDatabase>();
  for (const QString& table : ratetables::CustomerTables) {
    int id = 0;
    installed->AddTable(table, dataFolder, id, false);
  }
  installed->CopyTablesTo(quoteFolder);
}

// The customer window's Done with "Quote Information is Same as Customer" checked: the
// company is compulsory, and the quote takes the customer's company and address.
bool customerWindowDone(TTessaronQuote& quote) {
  const TTvkRatingClient& customer = quote.Customer();
  if (customer.Company().trimmed().isEmpty()) {
    ShowInformation(QStringLiteral("You must provide a Company Name or click Cancel"));
    return false;
  }
  quote.LOBInfo()->SetDescription(customer.Company());
  quote.LOBInfo()->Street = customer.Street();
  quote.LOBInfo()->City = customer.City();
  quote.LOBInfo()->Zip = customer.Zip();
  return true;
}

int save(TTessaronAppInfo& info, const QStringList& args, int first) {
  TQuoteArguments arguments;
  arguments.SetDataFolder(info.DataPath);
  std::map<QString, QString> customerFields;
  qint32 customerID = 0, quoteID = 0;
  bool badCustomer = false;
  const auto parsed = arguments.Parse(args, first, [&](const QString& option, const QString& value) {
    if (option == QStringLiteral("--customer")) {
      badCustomer = !positiveNumber(value, customerID);
      return true;
    }
    // Saved over quote M of the customer, as the quote window saves a quote it reopened.
    if (option == QStringLiteral("--quote")) {
      badCustomer = badCustomer || !positiveNumber(value, quoteID);
      return true;
    }
    for (const char* field : {"--company", "--street", "--city", "--zip"}) {
      if (option != QLatin1String(field)) continue;
      customerFields[option] = value;
      return true;
    }
    return false;
  });
  if (parsed == TQuoteArguments::TParse::Failed) return 2;
  if (parsed == TQuoteArguments::TParse::Usage || badCustomer || !arguments.Complete() ||
      (customerID == 0 && !customerFields.count(QStringLiteral("--company"))) || (quoteID > 0 && customerID == 0))
    return usage();

  TQuoteRequest& request = arguments.Request;
  request.Database = info.Database.get();
  request.Store = info.QuoteDB.get();
  info.QuoteDB->EditCustomerInfo = customerWindowDone;
  qint32 savedCustomer = 0, savedQuote = 0, total = 0;
  const TQuoteResult result = RunQuote(request, [&](TQuoteSession& session) {
    TTessaronQuote& quote = session.Quote();
    if (customerID > 0) {
      quote.ReloadCustomer(customerID);
      if (!quote.Customer().Stored()) throw EQuoteError(QStringLiteral("There is no customer %1").arg(customerID));
    }
    if (quoteID > 0) {
      if (!info.QuoteDB->GetCustDBO().QuoteRecordExists(customerID, quoteID))
        throw EQuoteError(QStringLiteral("Customer %1 has no quote %2").arg(customerID).arg(quoteID));
      quote.SetQuoteID(quoteID);
    }
    for (const auto& [option, value] : customerFields) {
      if (option == QStringLiteral("--company")) quote.Customer().SetCompany(value);
      if (option == QStringLiteral("--street")) quote.Customer().SetStreet(value);
      if (option == QStringLiteral("--city")) quote.Customer().SetCity(value);
      if (option == QStringLiteral("--zip")) quote.Customer().SetZip(value);
    }
    if (!info.QuoteDB->SaveQuote(quote))
      throw EQuoteError(session.Messages().isEmpty() ? QStringLiteral("The quote was not saved")
                                                     : session.Messages().last());
    savedCustomer = quote.Customer().ID();
    savedQuote = quote.QuoteID();
    total = quote.Amounts().TotalPremium;
  });
  if (!ReportMessages(result)) return result.InputRefused ? 2 : 1;
  std::printf("Customer: %d\nQuote: %d\nTotalPremium: %d\n", savedCustomer, savedQuote, total);
  return 0;
}

// "There is no quote N", and why it may be gone: a damaged table, or a row whose quote
// number cannot be read (which may be its header).
void noQuote(TTessaronCustDBO& store, qint32 quoteID) {
  PrintError(QStringLiteral("There is no quote %1").arg(quoteID));
  for (const QString& damaged : store.DamagedTables() + store.RowsOfNoQuote()) PrintError(damaged);
}

// The stored quote of the header reopened as the main window and the quote window reopen it
// (its rows read under the quote's journal lock, so never half of a save running in another
// copy): its messages are out, and what it could not read or changed as it was read is on
// the quote.
std::unique_ptr<TTessaronQuote> reopen(TTessaronAppInfo& info, TCustLOBInfo& header) {
  QDir programFolder(info.DataPath);
  programFolder.cdUp();
  TQuoteContext context;
  context.Database = info.Database.get();
  context.ProgramFolder = AddBackslash(programFolder.path());
  context.DataFolder = info.DataPath;
  context.Store = info.QuoteDB.get();
  auto quote = CreateStateQuote(StateIdOfAbbreviation(header.State), context, 1, nullptr, header);
  TModelControlOwner owner;
  quote->Inputs().Load(&owner);
  quote->SetupDetailControls();
  quote->HookDetailControlEvents();
  info.QuoteDB->LoadQuote(*quote);
  return quote;
}

int load(TTessaronAppInfo& info, qint32 quoteID) {
  TTessaronQuoteDBInterface& store = *info.QuoteDB;
  TCustLOBInfo header;
  store.GetCustDBO();
  // Its rows are half of a save that could not be undone for want of space.
  if (store.SavesNotUndone().contains(quoteID)) {
    PrintError(TQuoteSaveJournal::NotUndoneMessage(store.QuoteFolder(), {quoteID}));
    return 1;
  }
  bool found = false;
  {
    const TQuoteSaveJournal::TReading reading(store.QuoteFolder(), store.GetCustDBO(), quoteID);
    found = store.GetCustDBO().LoadQuoteRecord(quoteID, header);
  }
  if (!found) {
    noQuote(store.GetCustDBO(), quoteID);
    return 1;
  }
  const auto quote = reopen(info, header);
  if (quote->PartlyRestored()) {
    PrintError(QStringLiteral("Quote %1 could not be read whole").arg(quoteID));
    return 1;
  }
  // A stored value a field's check refused (its message is out already) was reset.
  if (!quote->ReopenChanges().isEmpty()) {
    PrintError(QStringLiteral("Quote %1 was changed as it was read:").arg(quoteID));
    for (const QString& change : quote->ReopenChanges()) PrintError(change);
    return 1;
  }
  if (!quote->CalculatePremium() || !quote->HasPremium()) {
    PrintError(QStringLiteral("No premium can be calculated for quote %1").arg(quoteID));
    return 1;
  }
  PrintTerms(quote->PremiumTerms());
  return 0;
}

// Every live quote: customer, quote, the customer's company, state, effective date. Exit 1,
// after the rows it could read, when a table is damaged, a row's quote number cannot be
// read, or a quote would not reopen as stored: such a quote is named as load names it ("Quote
// N could not be read whole", after what load finds), not listed. Each quote is read as
// load reads it, under its journal lock, and reopened through the same routine; only a date
// before the rate book's first, which every quote older than the rate book has, is no
// finding: such a quote is listed with its stored date.
int list(TTessaronAppInfo& info) {
  TTessaronCustDBO& store = info.QuoteDB->GetCustDBO();
  QStringList problems;
  // A quote whose interrupted save could not be undone for want of space is not listed
  // from half of that save: the message names it.
  const QList<qint32> notUndone = info.QuoteDB->SavesNotUndone();
  if (!notUndone.isEmpty()) problems << info.QuoteDB->SavesNotUndoneMessage();
  std::vector<qint32> quoteIDs;
  TCBTable& headers = *store.CUST_LOB;
  headers.SelectTag(QString());
  for (headers.First(); !headers.Eof(); headers.Next()) {
    if (headers.Deleted()) continue;
    try {
      const qint32 id = headers.ReadKey(QStringLiteral("Quote_ID"));
      if (id >= 1 && !notUndone.contains(id)) quoteIDs.push_back(id);
    } catch (const ECBDBError&) {
      // Told with the other rows of no quote below.
    }
  }
  std::sort(quoteIDs.begin(), quoteIDs.end());
  quoteIDs.erase(std::unique(quoteIDs.begin(), quoteIDs.end()), quoteIDs.end());
  // What every reopened quote finds of the folder is told once, below.
  const QStringList ofTheFolder = store.RowsOfNoQuote() + store.DamagedTables();
  std::vector<std::tuple<qint32, qint32, QString, QString, QString>> rows;
  for (const qint32 id : quoteIDs) {
    TCustLOBInfo header;
    TTvkRatingClient customer;
    QStringList lost;
    {
      const TQuoteSaveJournal::TReading reading(info.QuoteDB->QuoteFolder(), store, id);
      lost = store.QuoteProblems(id, &header);
      customer.SetID(header.CustNum());
      if (lost.isEmpty() && header.CustNum() != 0) store.LoadCustomer(customer);
    }
    if (lost.isEmpty() && header.CustNum() == 0) continue;  // its header went meanwhile
    if (lost.isEmpty()) {
      // (Its boxes are load's to print.)
      TKeptBoxes boxes;
      try {
        const auto quote = reopen(info, header);
        for (const QString& found : quote->Unrestored() + quote->ReopenChanges())
          if (!ofTheFolder.contains(found) && found != quote->ReopenDateMove()) lost << found;
      } catch (const Exception& e) {
        // What stops load of this quote (its state, its plan's rate book) is this quote's.
        lost << e.Message();
      }
    }
    if (!lost.isEmpty()) {
      problems << lost << QStringLiteral("Quote %1 could not be read whole").arg(id);
      continue;
    }
    rows.emplace_back(header.CustNum(), id, customer.Company(), header.State.trimmed(),
                      FormatDateTime(QStringLiteral("mm/dd/yyyy"), header.Effective()));
  }
  std::sort(rows.begin(), rows.end());
  for (const auto& [customer, quote, company, state, effective] : rows)
    std::printf("%d\t%d\t%s\t%s\t%s\n", customer, quote, qPrintable(company), qPrintable(state), qPrintable(effective));
  // The list lacks what a damaged table no longer holds, and the quotes of rows whose
  // numbers cannot be read.
  problems << ofTheFolder;
  problems.removeDuplicates();
  for (const QString& message : problems) PrintError(message);
  return problems.isEmpty() ? 0 : 1;
}

int deleteQuote(TTessaronAppInfo& info, qint32 quoteID) {
  TTessaronCustDBO& store = info.QuoteDB->GetCustDBO();
  TCustLOBInfo header;
  if (!store.LoadQuoteRecord(quoteID, header)) {
    noQuote(store, quoteID);
    return 1;
  }
  store.DeleteQuote(quoteID);
  return 0;
}

int deleteCustomer(TTessaronAppInfo& info, qint32 customerID) {
  TTessaronCustDBO& store = info.QuoteDB->GetCustDBO();
  if (!store.CustomerExists(customerID)) {
    PrintError(QStringLiteral("There is no customer %1").arg(customerID));
    return 1;
  }
  store.DeleteCustomer(customerID);
  return 0;
}

int pack(TTessaronAppInfo& info) {
  const QStringList held = info.QuoteDB->GetCustDBO().PackAllTables();
  for (const QString& table : held) PrintError(TCBDatabase::NotPackedMessage(table));
  return held.isEmpty() ? 0 : 1;
}

// "1 table", "2 tables".
QString tables(qsizetype count) { return QStringLiteral("%1 table%2").arg(count).arg(count == 1 ? "" : "s"); }

// As the main window's pack command: every table's header counted from its file, then
// packed, and the rate tables packed too; what it could not repair, and the quotes that lost
// rows, go to standard error. What it did to each folder is printed: the headers repaired,
// the tables packed, and a rate table another copy of the program has open, which is left
// as it is (no failure of the repair: the copy may only be reading it).
int repair(TTessaronAppInfo& info) {
  // The pack's box names a rate table another copy has open among the tables left as they
  // were; here that is said on standard output, and the box goes to standard error only
  // when the repair failed.
  TTablePackReport report;
  QStringList texts;
  {
    TKeptBoxes boxes;
    try {
      report = RepairQuoteFolder(*info.QuoteDB, *info.Database);
    } catch (...) {
      for (const QString& text : boxes.Texts) PrintError(text);
      throw;
    }
    texts = boxes.Texts;
  }
  const bool failed = !report.Problems.isEmpty() || !report.Findings.isEmpty();
  for (const QString& text : texts)
    if (failed || !text.startsWith(QStringLiteral("Some tables were left as they were:"))) PrintError(text);
  for (const QString& file : report.Repaired) std::printf("Repaired: %s\n", qPrintable(platform::shownPath(file)));
  const auto folderOf = [](const QString& path) {
    return QFileInfo(platform::resolveCaseInsensitive(path)).canonicalFilePath();
  };
  const QString quotes = folderOf(info.QuotePath), data = folderOf(info.DataPath);
  const auto inFolder = [&](const QStringList& files, const QString& folder) {
    QStringList names;
    for (const QString& file : files)
      if (folderOf(QFileInfo(platform::resolveCaseInsensitive(file)).absolutePath()) == folder)
        names << QFileInfo(file).fileName();
    return names;
  };
  const auto say = [&](const QString& what, const QString& folder, bool headers) {
    const QStringList notPacked = inFolder(report.NotPacked, folder);
    QString line = what + QLatin1Char(' ') + platform::shownPath(folder) + QStringLiteral(": ") +
                   (headers ? QStringLiteral("headers checked, ") : QString()) +
                   tables(inFolder(report.Packed, folder).size()) + QStringLiteral(" packed");
    if (!notPacked.isEmpty())
      line += QStringLiteral("; left unpacked, in use by another copy of the program: ") +
              notPacked.join(QStringLiteral(", "));
    std::printf("%s\n", qPrintable(line));
  };
  if (quotes == data) {
    say(QStringLiteral("Quote and data folder"), quotes, true);
  } else {
    say(QStringLiteral("Quote folder"), quotes, true);
    say(QStringLiteral("Data folder"), data, false);
  }
  return failed ? 1 : 0;
}

// One run's command line: the program's name, the folders' options, the command.
int runCommand(const QStringList& args) {
  QString dataFolder, quoteFolder;
  int i = 1;
  for (; i + 1 < args.size() && args[i].startsWith(QStringLiteral("--")); i += 2) {
    QString& folder = args[i] == QStringLiteral("--data") ? dataFolder : quoteFolder;
    if (args[i] != QStringLiteral("--data") && args[i] != QStringLiteral("--quotes")) return usage();
    if (!folder.isEmpty()) {
      PrintError(QStringLiteral("The option ") + args[i] + QStringLiteral(" is given twice"));
      return 2;
    }
    folder = args[i + 1];
  }
  if (dataFolder.isEmpty() || i >= args.size()) return usage();
  const QString command = args[i++];
  qint32 number = 0;
  const bool takesNumber = command == QStringLiteral("load") || command == QStringLiteral("delete") ||
                           command == QStringLiteral("delete-customer");
  if (takesNumber && (i + 1 != args.size() || !positiveNumber(args[i], number))) return usage();
  const bool alone =
      command == QStringLiteral("list") || command == QStringLiteral("pack") || command == QStringLiteral("repair");
  if (alone && i != args.size()) return usage();
  if (!takesNumber && !alone && command != QStringLiteral("save")) return usage();

  try {
    const auto info = TTessaronAppInfo::Create();
    info->UseFolders(dataFolder, quoteFolder.isEmpty() ? dataFolder : quoteFolder);
    prepareQuoteFolder(info->DataPath, info->QuotePath);
    info->OpenDatabase();
    if (command == QStringLiteral("save")) return save(*info, args, i);
    if (command == QStringLiteral("load")) return load(*info, number);
    if (command == QStringLiteral("delete")) return deleteQuote(*info, number);
    if (command == QStringLiteral("delete-customer")) return deleteCustomer(*info, number);
    if (command == QStringLiteral("list")) return list(*info);
    if (command == QStringLiteral("repair")) return repair(*info);
    return pack(*info);
  } catch (const Exception& e) {
    PrintError(e.Message());
    return 1;
  }
}

}  // namespace

// With "-" after the folders' options, each line of the standard input is a command and its
// arguments (split into words as a shell splits them), run as a run of its own would run
// it, with every table opened anew; "-- exit N" ends its standard output and "-- end" its
// standard error. Many questions about one folder then cost one start of the program.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments();
  int i = 1;
  while (i + 1 < args.size() && (args[i] == QStringLiteral("--data") || args[i] == QStringLiteral("--quotes"))) i += 2;
  if (i + 1 != args.size() || args[i] != QStringLiteral("-")) return runCommand(args);
  args.removeLast();
  for (std::string line; std::getline(std::cin, line);) {
    const int code = runCommand(args + QProcess::splitCommand(QString::fromStdString(line)));
    std::printf("-- exit %d\n", code);
    std::fflush(stdout);
    std::fprintf(stderr, "-- end\n");
  }
  return 0;
}
