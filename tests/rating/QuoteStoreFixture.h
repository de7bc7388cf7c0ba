/*
 * Gives tests a quote store and a rate book on one database, and helpers that build a quote,
 * reopen it by its ID and compare the two. SetUp opens the database before the store built on it,
 * and TearDown lets go in reverse. A test typically takes a quote from newQuote, adds classes and
 * inputs, saves it, and compares snapshotOf for that quote and the one from reopen. Headers and
 * quotes stay in the fixture's vectors, so the references handed out last until TearDown.
 */
#pragma once
// Quotes saved into and reopened from the customer tables of a copy of the demonstration
// rate book, without a window: the rating inputs are model controls.
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <map>
#include <vector>

#include "RateBookFixture.h"
#include "RecordingInteraction.h"
#include "foundation/CBTable.h"
#include "foundation/DateTime.h"
#include "foundation/Rounding.h"
#include "rating/CustLOBInfo.h"
#include "rating/ModelInputControl.h"
#include "rating/MultiEntryTessaronClass.h"
#include "rating/QuoteInputs.h"
#include "rating/StateQuoteFactory.h"
#include "rating/TessaronQuote.h"
#include "rating/TessaronQuoteDBInterface.h"

// What a quote is, as far as saving goes.
struct QuoteSnapshot {
  struct Class {
    QString code, subCode;
    qint32 payroll = 0, employees = 0, premium = 0;
    double deviation = 0, carrierRate = 0;
    std::vector<qint32> entries;
    bool operator==(const Class&) const = default;
  };
  std::vector<Class> classes;
  std::map<qint32, QString> inputs;
  QString company, first, last, street, description, state;
  double down = 0;
  TDateTime effective = NullDate;
  qint32 plan = 0, total = 0;
  bool operator==(const QuoteSnapshot&) const = default;
};

// Reads stored results and calculates nothing, so the premiums are those of the quote's last
// calculation. Calculate before taking the snapshot, as reopen does.
inline QuoteSnapshot snapshotOf(TTessaronQuote& quote) {
  QuoteSnapshot s;
  for (int i = 0; i < quote.GetActiveClasses().Count(); ++i) {
    const TTessaronClass* item = quote.GetActiveClasses()[i];
    QuoteSnapshot::Class c{item->Code, item->SubCode, item->GetPayroll(), item->Employees, item->GetPremium(),
                           item->Deviation, item->CarrierRate, {}};
    // The cast gives null for a class without separate payroll entries, and its list then stays
    // empty.
    if (auto* multi = dynamic_cast<const TMultiEntryTessaronClass*>(item))
      for (const auto& entry : multi->Items) c.entries.push_back(entry.Payroll);
    s.classes.push_back(c);
  }
  // Numbers are turned into text, so a stored number 5 and a stored text "5" compare as equal.
  for (const auto& [field, value] : quote.Inputs().StoredValues())
    s.inputs[field] = value.IsText ? value.Text : QString::number(value.Number);
  s.company = quote.Customer().Company();
  s.first = quote.Customer().FirstName();
  s.last = quote.Customer().LastName();
  s.street = quote.Customer().Street();
  s.description = quote.LOBInfo()->Description();
  s.state = quote.StateAbbrev();
  s.down = quote.PlanProfile().Down;
  s.effective = quote.EffectiveDate();
  s.plan = quote.PlanID();
  s.total = quote.Amounts().TotalPremium;
  return s;
}

// GoogleTest finds this by its name and argument type when a comparison fails. It prints the count
// of payroll entries rather than their amounts, and leaves out names, street and date, so unequal
// snapshots can print alike.
inline void PrintTo(const QuoteSnapshot& s, std::ostream* os) {
  *os << "total " << s.total << " plan " << s.plan << " down " << s.down << " classes:";
  for (const auto& c : s.classes)
    *os << " [" << c.code.toStdString() << "/" << c.subCode.toStdString() << " p" << c.payroll << " e" << c.employees
        << " d" << c.deviation << " r" << c.carrierRate << " prem" << c.premium << " entries" << c.entries.size() << "]";
  *os << " inputs:";
  for (const auto& [f, v] : s.inputs) *os << " " << f << "=" << v.toStdString();
}

class QuoteStoreFixture : public RateBookFixture {
 protected:
  static inline const TDateTime kToday = EncodeDate(2026, 12, 12);

  void SetUp() override {
    RateBookFixture::SetUp();
    open();
    store = std::make_unique<TTessaronQuoteDBInterface>(*database, dataFolder());
  }
  void TearDown() override {
    // Quotes go first because their contexts hold raw pointers to the store and the database.
    quotes.clear();
    store.reset();
    RateBookFixture::TearDown();
  }

  TQuoteContext context() {
    TQuoteContext c;
    c.Database = database.get();
    c.ProgramFolder = programFolder();
    c.DataFolder = dataFolder();
    c.Store = store.get();
    c.Today = [] { return kToday; };
    return c;
  }

  // The state's quote class, with its inputs set up as the quote window does.
  // (The date is set before the inputs are loaded, as they are loaded for its rate set.)
  TTessaronQuote& makeQuote(TCustLOBInfo& header, TDateTime effective = NullDate, qint32 plan = 1) {
    // Massachusetts in either letter case gives state number 13; any other state gives 15.
    quotes.push_back(
        CreateStateQuote(header.State.toUpper() == QStringLiteral("MA") ? 13 : 15, context(), plan, nullptr, header));
    TTessaronQuote& q = *quotes.back();
    // NullDate, which reopen leaves as the default, keeps the date the quote was created with.
    if (effective != NullDate) q.SetEffectiveDate(effective);
    q.Inputs().Load(&owner);
    q.SetupDetailControls();
    q.HookDetailControlEvents();
    return q;
  }

  TTessaronQuote& newQuote(const QString& state, TDateTime effective = EncodeDate(2026, 3, 5), qint32 plan = 1) {
    // Each header is allocated on its own, so its address stays valid when the vector grows.
    headers.push_back(std::make_unique<TCustLOBInfo>());
    TCustLOBInfo& header = *headers.back();
    header.State = state;
    TTessaronQuote& q = makeQuote(header, effective, plan);
    EXPECT_TRUE(q.LoadClassList());
    q.Customer().SetCompany(QStringLiteral("Harbor Nursery Inc"));
    q.Customer().SetFirstName(QStringLiteral("Ann"));
    q.Customer().SetLastName(QStringLiteral("Lee"));
    q.Customer().SetStreet(QStringLiteral("12 Elm Street"));
    q.Customer().SetCity(QStringLiteral("Salem"));
    q.Customer().SetState(state);
    q.Customer().SetZip(QStringLiteral("01970"));
    // The header's address differs from the customer's (40 Pier Road against 12 Elm Street), so a
    // mix-up of the two would show.
    header.SetDescription(QStringLiteral("Nursery and landscaping"));
    header.Street = QStringLiteral("40 Pier Road");
    header.City = QStringLiteral("Salem");
    header.Zip = QStringLiteral("01970");
    return q;
  }

  // The quote as the windows reopen it: header, quote object, inputs, stored values.
  TTessaronQuote& reopen(qint32 quoteID) {
    // A new header and a new quote object are used, so values left in the first quote's memory
    // cannot pass for stored ones.
    headers.push_back(std::make_unique<TCustLOBInfo>());
    TCustLOBInfo& header = *headers.back();
    EXPECT_TRUE(store->GetCustDBO().LoadQuoteRecord(quoteID, header)) << quoteID;
    TTessaronQuote& q = makeQuote(header);
    store->LoadQuote(q);
    q.CalculatePremium();
    return q;
  }

  // Massachusetts plan 1 enters its construction classes by contractor type (ConstMulti):
  // a quote of it with class 0908 holds payroll entries (CUSTMPR).
  void enterConstructionByContractor() {
    // Call this before making quotes: it replaces the store and database that earlier quotes point
    // to. A failed ASSERT returns from this method but does not stop the calling test.
    QFile source(QStringLiteral(KELVOR_SOURCE_DIR "/data/ratebook/WCPLAN.csv"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(source.readAll()).split('\n');
    const QStringList columns = lines[0].split(',');
    int constMulti = -1;
    // The header cell is matched with its colon, so a longer column name with the same beginning
    // is not taken.
    for (int i = 0; i < columns.size(); ++i)
      if (columns[i].startsWith("ConstMulti:")) constMulti = i;
    ASSERT_GE(constMulti, 0);
    for (QString& line : lines)
      if (line.startsWith("1,13,")) {
        QStringList values = line.split(',');
        values[constMulti] = "T";
        line = values.join(',');
      }
    // The store, book and database are closed, in that order, before the table files are
    // rewritten, then opened again to read the new rows.
    store.reset();
    book.reset();
    database.reset();
    replaceTable("WCPLAN", lines.join('\n'));
    open();
    store = std::make_unique<TTessaronQuoteDBInterface>(*database, dataFolder());
  }

  TTessaronClass& add(TTessaronQuote& quote, const QString& code, qint32 payroll, qint32 employees = 0) {
    TTessaronClass* item = quote.FindAvailableClass(code, QString());
    EXPECT_NE(item, nullptr) << code.toStdString();
    item->SetPayroll(payroll);
    item->SetEmployees(employees);
    quote.AddClass(*item);
    return *item;
  }

  static void setText(TTessaronQuote& quote, const char* name, const QString& text) {
    TInputControl* control = quote.Inputs().ControlByName(QLatin1String(name));
    ASSERT_NE(control, nullptr) << name;
    // A text the list does not have selects index 1 instead of failing: a text found at 3 selects
    // 3, one not found (-1) selects 1.
    if (control->IsList())
      control->SetItemIndex(control->IndexOfItem(text) >= 0 ? control->IndexOfItem(text) : 1);
    else
      control->SetText(text);
  }

  // Live rows of a table whose column holds the text.
  int liveRows(TCBTable* table, const QString& column, const QString& value) {
    // Stored text is trimmed before the comparison, so pass the value without outer spaces. The
    // walk leaves the table at its end.
    int count = 0;
    table->SelectTag(QString());
    for (table->First(); !table->Eof(); table->Next())
      if (!table->Deleted() && table->GetString(column).trimmed() == value) ++count;
    return count;
  }

  RecordingInteraction interaction;
  TModelControlOwner owner;
  std::unique_ptr<TTessaronQuoteDBInterface> store;
  std::vector<std::unique_ptr<TCustLOBInfo>> headers;
  // Declared after headers, so quotes would also be destroyed before the headers they were made
  // from.
  std::vector<std::unique_ptr<TTessaronQuote>> quotes;
};
