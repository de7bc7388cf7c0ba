// The quote on its forms: where the form data lives, the data-source choice, the fill of
// a new form (class rows, export rows, prior years), saving, the finance agreement and the
// Massachusetts application fields.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "QStringPrinter.h"
#include "QuoteFixture.h"
#include "QuoteTestAccess.h"
#include "RecordingServices.h"
#include "rating/AcordServices.h"
#include "rating/QuoteDataInfo.h"
#include "rating/QuoteFormSession.h"

// Named, not anonymous: the tests derive from the fixture at file scope.
namespace acord_viewer_launch {

// Quotes built by the fixture's quote() are loaded with this date, so the year fields in the tests
// below start at 2026.
const TDateTime Aug2026 = EncodeDate(2026, 8, 1);

// The field names each recording form starts with. The tests read form values back by these names,
// so a field that a new test looks at has to be listed here too.
QStringList Fields() {
  QStringList names;
  for (int i = 1; i <= 80; ++i) names << QStringLiteral("C%1").arg(i);
  // Gives K2, K10, K18, K26 and K34: five year fields, eight numbers apart.
  for (int i = 0; i < 5; ++i) names << QStringLiteral("K%1").arg(8 * i + 2);
  names << QStringLiteral("G8") << QStringLiteral("Premium12") << QStringLiteral("Name") << QStringLiteral("Total");
  for (const char* name : {"Amount1", "Amount2", "Amount3", "Amount4", "Unpaid", "Detail1", "Detail2", "Detail3",
                           "Detail4", "Detail6", "Detail7", "Policy7", "TotalPremiums", "Insured"})
    names << QString::fromLatin1(name);
  return names;
}

// Answers the data-source question without a window. The counter lets a test show that the
// question was not asked at all, which the answer alone could not tell.
struct ScriptedOptions : IAcordOptionsDialog {
  TAcordDataChoice Choose() override {
    ++asked;
    return choice;
  }
  TAcordDataChoice choice = TAcordDataChoice::SavedAndNew;
  int asked = 0;
};

// Stands in for the finance dialog. Both amounts are passed by reference: they come in as the
// quote's proposal, are recorded first, and go out as the scripted answer only when done is set.
struct ScriptedFinance : IFinanceDialog {
  bool Run(const QString& label, double& down, double& charge) override {
    shown = label;
    shownDown = down;
    shownCharge = charge;
    // Cancel returns before the assignments, so the caller's two amounts stay as proposed.
    if (!done) return false;
    down = newDown;
    charge = newCharge;
    return true;
  }
  bool done = true;
  double newDown = 1000, newCharge = 40;
  QString shown;
  double shownDown = 0, shownCharge = 0;
};

// A recording form that leaves its fields and settings behind when the quote frees it.
struct KeptForm : RecordingAcordForm {
  // Takes a reference to the form that will receive the results. That form must outlive this one,
  // which holds here because it is a member of the factory in the fixture while the quotes are
  // locals of the tests.
  KeptForm(RecordingAcordForm& keep) : RecordingAcordForm(Fields()), keep_(keep) {}
  // The quote owns the form through a unique_ptr, so a test cannot look at it once the quote has
  // let it go. The destructor is the last moment at which the results can be copied out. A member
  // added to the recording form for a new check has to be copied here as well.
  ~KeptForm() override {
    keep_.fields = fields;
    keep_.loadedForm = loadedForm;
    keep_.firstCaption = firstCaption;
    keep_.secondCaption = secondCaption;
    keep_.editMode = editMode;
    keep_.shown = shown;
  }
  RecordingAcordForm& keep_;
};

// Makes the forms the quote asks for and notes each caption, so the length of captions is the
// number of forms created. The forms share one closed record, and the one freed last overwrites
// what an earlier one left.
struct RecordingForms : IAcordFormFactory {
  std::unique_ptr<IAcordForm> CreateAcordForm(const QString& caption) override {
    captions << caption;
    auto form = std::make_unique<KeptForm>(closed);
    form->modalResult = result;
    // Starts as true so that a test can see the quote switch it off, as the finance agreement
    // does.
    form->editMode = true;
    return form;
  }
  QStringList captions;
  RecordingAcordForm closed;  // the last form as the quote let it go
  // How the user is taken to leave the next form. With mrOk the new form below is saved; a test
  // sets mrCancel before showing the form to leave the stored file alone.
  TModalResult result = TModalResult::mrOk;
};

class AcordViewerLaunch : public QuoteFixture {
 protected:
  // Hands the recorders to the services by address. They are fixture members, so they outlive the
  // quotes that the test bodies create.
  void SetUp() override {
    QuoteFixture::SetUp();
    // The environment belongs to the whole process, not to this test, so TearDown has to remove
    // the variable again or later tests would still see this folder.
    qputenv("KELVOR_WINDOWS_DIR", (programFolder() + QStringLiteral("windows/")).toLocal8Bit());
    services.Forms = &forms;
    services.Options = &options;
    services.Finance = &finance;
  }
  void TearDown() override {
    qunsetenv("KELVOR_WINDOWS_DIR");
    QuoteFixture::TearDown();
  }
  // Builds a quote with two rated classes, 5403 with a payroll of 250,000 and clerical with
  // 120,000, and calculates its premium. The quote gets the address of the fixture's services, so
  // whatever a test changes in forms, options or finance afterwards still takes effect.
  std::unique_ptr<TTestQuote> quote(const QString& state = QStringLiteral("MA")) {
    auto q = loadedQuote(state, 1, Aug2026);
    TQuoteTestAccess::Context(*q).Acord = &services;
    EXPECT_TRUE(q->AddClass(available(*q, QStringLiteral("5403"))));
    available(*q, QStringLiteral("5403")).SetPayroll(250000);
    EXPECT_TRUE(q->AddClass(*q->GetClericalClass()));
    q->GetClericalClass()->SetPayroll(120000);
    q->CalculatePremium();
    return q;
  }
  // Puts a field file in place as if an earlier form had been saved. The ASSERT leaves only this
  // helper when the file cannot be opened; the calling test goes on and fails at its own checks.
  void writeSaved(const QString& path, const QString& text) {
    // QFile does not create folders, so the path has to exist before the file is opened.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
  }
  // The form's fields the quote filled, read back through the field file it saved.
  QMap<QString, QString> saved(const QString& path) {
    // A file that is missing gives an empty map, and a name that is missing gives an empty string.
    // A test for an empty value therefore cannot tell the two apart.
    QMap<QString, QString> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return values;
    // Each line is cut at its first equals sign only, so a value of a=b comes back whole. Skipping
    // empty parts drops the piece after the last line break.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
      values.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    return values;
  }

  RecordingForms forms;
  ScriptedOptions options;
  ScriptedFinance finance;
  TAcordServices services;
};

}  // namespace acord_viewer_launch
using acord_viewer_launch::AcordViewerLaunch;

TEST_F(AcordViewerLaunch, FormDataFilesLieInTheProgramFolderByKindAndQuote) {
  auto q = quote();
  // Before an ID is set, the file is numbered 0. Form 1 goes to the nb folder and form 2 to the
  // pool folder.
  EXPECT_EQ(q->FormSession().GetFormDataFileName(1), programFolder() + QStringLiteral("formdata\\nb\\0.dat"));
  q->SetQuoteID(37);
  EXPECT_EQ(q->FormSession().GetFormDataFileName(2), programFolder() + QStringLiteral("formdata\\pool\\37.dat"));
  // A quote folder of its own keeps its quotes' forms.
  TQuoteTestAccess::Context(*q).FormDataFolder = QStringLiteral("q:\\Quotes\\");
  EXPECT_EQ(q->FormSession().GetFormDataFileName(1), QStringLiteral("q:\\Quotes\\formdata\\nb\\37.dat"));
}

TEST_F(AcordViewerLaunch, EachDataSourceChoice) {
  auto q = quote();
  q->SetQuoteID(5);
  // These are left without a value on purpose of the call: ChooseAcordDataSource has to set the
  // three of them on each path, since the checks read them straight afterwards.
  bool useSaved, cancelled, useNew;
  QString fileName;
  q->FormSession().ChooseAcordDataSource(1, useSaved, fileName, cancelled, useNew);
  EXPECT_EQ(options.asked, 0);  // no saved file: no question
  EXPECT_TRUE(!useSaved && useNew && !cancelled && fileName.isEmpty());
  // From here on a saved file exists for form 1 of quote 5, so the next calls do reach the
  // question.
  writeSaved(programFolder() + QStringLiteral("formdata/nb/5.dat"), QStringLiteral("G8=Saved\n"));
  struct Case {
    TAcordDataChoice choice;
    bool saved, fresh, cancelled;
  } cases[] = {{TAcordDataChoice::ShowSaved, true, false, false},
               {TAcordDataChoice::SavedAndNew, true, true, false},
               {TAcordDataChoice::NewOnly, false, true, false},
               {TAcordDataChoice::Cancelled, false, false, true}};
  for (const Case& c : cases) {
    options.choice = c.choice;
    q->FormSession().ChooseAcordDataSource(1, useSaved, fileName, cancelled, useNew);
    EXPECT_EQ(useSaved, c.saved);
    EXPECT_EQ(useNew, c.fresh);
    EXPECT_EQ(cancelled, c.cancelled);
    // The file name is filled in for each of the four answers, even for new data only and for a
    // cancelled choice. Callers have to go by the flags, not by whether the name is empty.
    EXPECT_EQ(fileName, q->FormSession().GetFormDataFileName(1));
  }
}

TEST_F(AcordViewerLaunch, ANewFormIsFilledFromTheQuoteAndSavedWithIt) {
  auto q = quote();
  q->SetQuoteID(12);
  // The call returns false although the form was left with mrOk and is saved, so the outcome is
  // read from the store's counter and from the field file.
  EXPECT_FALSE(q->FormSession().ShowTVKAcordViewer(1));
  EXPECT_EQ(forms.captions, QStringList{QStringLiteral("Workers Compensation Acord")});
  EXPECT_EQ(store.saves, 1);
  const QMap<QString, QString> values = saved(programFolder() + QStringLiteral("formdata/nb/12.dat"));
  EXPECT_EQ(values.value(QStringLiteral("C3")), QStringLiteral("5403"));
  EXPECT_EQ(values.value(QStringLiteral("C13")), QStringLiteral("8810"));
  EXPECT_EQ(values.value(QStringLiteral("G8")), QStringLiteral("item44/0"));
  // The first year row holds the quote's year and the fifth, K34, holds 2026 - 4 = 2022.
  EXPECT_EQ(values.value(QStringLiteral("K2")), QStringLiteral("2026"));
  EXPECT_EQ(values.value(QStringLiteral("K34")), QStringLiteral("2022"));
  // The form is gone once the viewer has been left, which is why the values are read from the
  // file.
  EXPECT_EQ(q->FormSession().AcordForm(), nullptr);
  EXPECT_TRUE(log.contains(QStringLiteral("WCQuote - ShowTVKAcordViewer - Save Acord Data")));
  q->FormSession().SaveAcordZoom(90);
  EXPECT_EQ(q->FormSession().LoadAcordZoom(), 90);
}

TEST_F(AcordViewerLaunch, PriorYearsAreTwoDigitsOnFormTypeThree) {
  auto q = quote();
  // The form type has to be set before the form is shown, because the year fields are filled
  // during that call.
  q->PlanProfile().Acord_Type = 3;
  q->SetQuoteID(3);
  q->FormSession().ShowTVKAcordViewer(1);
  const QMap<QString, QString> values = saved(programFolder() + QStringLiteral("formdata/nb/3.dat"));
  QStringList years;
  // A year that was not filled would add an empty string, so the list keeps five entries and the
  // comparison shows which one is missing.
  for (int i = 0; i < 5; ++i) years << values.value(QStringLiteral("K%1").arg(8 * i + 2));
  EXPECT_EQ(years, (QStringList{"26", "25", "24", "23", "22"}));
}

TEST_F(AcordViewerLaunch, SavedDataIsShownAsIsOrUnderTheNewData) {
  auto q = quote();
  q->SetQuoteID(9);
  // GetFormDataFileName returns backslashes. They are turned round here because outside Windows a
  // backslash is an ordinary character in a file name and no folder would be made from it.
  writeSaved(q->FormSession().GetFormDataFileName(2).replace(QLatin1Char('\\'), QLatin1Char('/')),
             QStringLiteral("Name=Old name\nTotal=1\nK2=1999\n"));
  options.choice = TAcordDataChoice::ShowSaved;
  q->FormSession().ShowTVKAcordViewer(2);
  EXPECT_EQ(forms.captions.last(), QStringLiteral("MA Pool Application"));
  QMap<QString, QString> values = saved(programFolder() + QStringLiteral("formdata/pool/9.dat"));
  EXPECT_EQ(values.value(QStringLiteral("Name")), QStringLiteral("Old name"));
  // An empty C3 shows that no class row was put on the form when only the saved data was asked
  // for.
  EXPECT_EQ(values.value(QStringLiteral("C3")), QString());
  options.choice = TAcordDataChoice::SavedAndNew;
  // This run starts from the file that the run before wrote. New values replace saved ones where
  // the quote has them, as with Name, and the rest stay, so K2 still reads 1999 after two rounds.
  q->FormSession().ShowTVKAcordViewer(2);
  values = saved(programFolder() + QStringLiteral("formdata/pool/9.dat"));
  EXPECT_EQ(values.value(QStringLiteral("Name")), QStringLiteral("item44/0"));
  EXPECT_EQ(values.value(QStringLiteral("C3")), QStringLiteral("5403"));  // the pool's own class layout
  EXPECT_EQ(values.value(QStringLiteral("K2")), QStringLiteral("1999"));  // no prior years on the pool form
}

TEST_F(AcordViewerLaunch, CancelledChoiceShowsAnEmptyForm) {
  auto q = quote();
  q->SetQuoteID(4);
  writeSaved(programFolder() + QStringLiteral("formdata/nb/4.dat"), QStringLiteral("G8=Kept\n"));
  options.choice = TAcordDataChoice::Cancelled;
  forms.result = TModalResult::mrCancel;
  q->FormSession().ShowTVKAcordViewer(1);
  // Cancelling the choice does not keep the viewer from opening: one form is still created. It is
  // the mrCancel from the form itself that leaves the quote and its file unsaved here.
  ASSERT_EQ(forms.captions.size(), 1);
  EXPECT_EQ(store.saves, 0);
  EXPECT_EQ(saved(programFolder() + QStringLiteral("formdata/nb/4.dat")).value(QStringLiteral("G8")),
            QStringLiteral("Kept"));
}

TEST_F(AcordViewerLaunch, ARefusedSaveWritesNothing) {
  // Declared ahead of the quote so that it is destroyed after it; the quote's context holds its
  // address.
  struct RefusingStore : RecordingStore {
    bool SaveQuote(TTessaronQuote&) override { return false; }
  } refusing;
  auto q = quote();
  TQuoteTestAccess::Context(*q).Store = &refusing;
  q->FormSession().ShowTVKAcordViewer(1);
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("Acord Form and Client not saved")});
  // Not even the folder is left behind, so a refused quote leaves no trace of its form on disk.
  EXPECT_FALSE(QDir(programFolder() + QStringLiteral("formdata")).exists());
}

TEST_F(AcordViewerLaunch, FinanceAgreementFields) {
  auto q = quote();
  // Overwrites the premium that quote() calculated, so the amounts below do not depend on the
  // class rates.
  TQuoteTestAccess::Amounts(*q).TotalPremium = 12332;
  q->FormSession().PrintFinanceAgreement();
  ASSERT_EQ(forms.captions, QStringList{QStringLiteral("Premium Finance Agreement")});
  EXPECT_TRUE(finance.shown.isEmpty());  // not New York: no finance dialog
  // The form itself has been freed by now; this is the copy its destructor left.
  const RecordingAcordForm& form = forms.closed;
  EXPECT_EQ(form.loadedForm, programFolder() + QStringLiteral("ACORD\\finagree"));
  EXPECT_TRUE(form.firstCaption.isEmpty());
  EXPECT_FALSE(form.editMode);
  EXPECT_EQ(form.shown, 1);
  // The demonstration agreement asks 20% down of this premium and has 9 payments.
  const QMap<QString, QString> expected{{"Amount1", "12332.00"}, {"Amount2", "0.00"},     {"Amount3", "12332.00"},
                                        {"Amount4", "2466.40"},  {"Unpaid", "9865.60"},   {"Detail1", "9865.60"},
                                        {"Detail6", "9"},        {"Policy7", "$12332.00"}, {"TotalPremiums", "12332.00"},
                                        {"Insured", "item44/0"}};
  // Down payment: 12,332 x 20% = 2,466.40. Unpaid: 12,332 - 2,466.40 = 9,865.60. The loop names
  // the field in a failure, as the values alone would not say which one is wrong.
  for (auto it = expected.cbegin(); it != expected.cend(); ++it)
    EXPECT_EQ(form.fields.value(it.key()), it.value()) << it.key().toStdString();
  // The rate is taken from the form, so this part checks that the finance charge and the payment
  // agree with the printed rate, not the rate itself. The payment is the unpaid amount plus the
  // charge, divided by 9.
  const double rate = form.fields.value(QStringLiteral("Detail3")).toDouble();
  const double finance = 9865.60 * rate * 0.01;
  EXPECT_EQ(form.fields.value(QStringLiteral("Detail2")), QString::number(finance, 'f', 2));
  EXPECT_EQ(form.fields.value(QStringLiteral("Detail7")), QString::number((9865.60 + finance) / 9, 'f', 2));
}

TEST_F(AcordViewerLaunch, NewYorkAsksForTheDownPaymentAndCharge) {
  auto q = quote();
  TQuoteTestAccess::Amounts(*q).TotalPremium = 10000;
  q->SetStateAbbrev(QStringLiteral("NY"));
  // The first run is cancelled, so only the proposal is checked: a charge of 35 and 20% of 10,000
  // = 2,000 down.
  finance.done = false;
  q->FormSession().PrintFinanceAgreement();
  EXPECT_DOUBLE_EQ(finance.shownCharge, 35.00);
  EXPECT_DOUBLE_EQ(finance.shownDown, 2000.0);
  EXPECT_EQ(finance.shown, QStringLiteral("Down Payment  (20% Minimum)"));
  EXPECT_TRUE(forms.captions.isEmpty());  // cancelled: nothing printed
  // The second run takes the dialog's own figures, 1,000 down and a charge of 40. The charge is
  // added before the down payment comes off: 10,000 + 40 - 1,000 = 9,040 unpaid.
  finance.done = true;
  q->FormSession().PrintFinanceAgreement();
  EXPECT_EQ(forms.closed.fields.value(QStringLiteral("Amount2")), QStringLiteral("40.00"));
  EXPECT_EQ(forms.closed.fields.value(QStringLiteral("Amount4")), QStringLiteral("1000.00"));
  EXPECT_EQ(forms.closed.fields.value(QStringLiteral("Unpaid")), QStringLiteral("9040.00"));
}

TEST_F(AcordViewerLaunch, AnAgreementWithoutPaymentsHasNoPaymentAmount) {
  // One plan for premiums from 0 to 999,999,999 with NumPayment 0. The table is replaced before
  // the quote is built, and the premium of 5,000 below falls within the plan's range.
  replaceTable(QStringLiteral("finance"),
               QStringLiteral("ID:C:6:0,Name:C:40:0,Title:C:60:0,App_Name:C:20:0,AdjustName:C:30:0,Min:N:12:2,"
                              "Max:N:14:2,ExportID:N:4:0,DownPayID:N:6:0,RateID:N:6:0,NumPayment:N:3:0,Editable:L:1:0,"
                              "DownEdit:L:1:0,PayEdit:L:1:0,NumPayEdit:L:1:0,HasAdjust:L:1:0,Show_Prcnt:L:1:0,"
                              "AdjustType:N:2:0\n#tag ID_Tag ID\n1,Cash,Cash,finagree,,0,999999999,1,1,1,0,F,F,F,F,F,F,0\n"));
  auto q = quote();
  TQuoteTestAccess::Amounts(*q).TotalPremium = 5000;
  q->FormSession().PrintFinanceAgreement();
  // With no payments there is nothing to divide by, so the payment and the rate print as N/A while
  // the count still prints as 0.
  EXPECT_EQ(forms.closed.fields.value(QStringLiteral("Detail7")), QStringLiteral("N/A"));
  EXPECT_EQ(forms.closed.fields.value(QStringLiteral("Detail3")), QStringLiteral("N/A"));
  EXPECT_EQ(forms.closed.fields.value(QStringLiteral("Detail6")), QStringLiteral("0"));
}

TEST_F(AcordViewerLaunch, MassachusettsApplicationFields) {
  // Returns a phone number with brackets and outer blanks for items 29 and 50, to show how the
  // application tidies it; other items keep the test quote's plain text.
  struct PhoneQuote : TTestQuote {
    using TTestQuote::TTestQuote;
    QString GetDataItemText(int item, int argument) override {
      if (item == 29 || item == 50) return QStringLiteral(" (617) 555-0100 ");
      return TTestQuote::GetDataItemText(item, argument);
    }
  };
  auto base = quote();
  auto q = TTessaronQuote::Create<PhoneQuote>(base->Context(), 1, nullptr, lob);
  // This quote is created directly and not through quote(), so its class list has to be loaded
  // before a class can be looked up.
  ASSERT_TRUE(q->LoadClassList());
  for (TTessaronClass* item : {q->FindAvailableClass(QStringLiteral("5403"), QString()), q->GetClericalClass(),
                               q->GetSalesClass()}) {
    item->SetPayroll(item == q->GetClericalClass() ? 120000 : 250000);
    EXPECT_TRUE(q->AddClass(*item));
  }
  // The file maps a form field to a data item on each line. It mixes both kinds of line ending and
  // has one field name, x, that is not a number.
  writeSaved(dataFolder() + QStringLiteral("MAApp.dat"), QStringLiteral("120=200\r\n7=29\nx=44\n300=201\n"));
  TQuoteTestAccess::Context(*q).DataFolder = dataFolder();
  // The same file is in place for both calls, so the empty result comes from the argument 2 and
  // not from missing data.
  const TQuoteDataInfoList none = q->FormSession().BuildMAApplicationData(2);
  EXPECT_TRUE(none.empty());
  const TQuoteDataInfoList list = q->FormSession().BuildMAApplicationData(3);
  // 200: the classes but clerical, sales and drivers; 201: every class.
  QList<int> numbers;
  for (const TQuoteDataInfo& info : list) numbers << info.FieldNo;
  // Item 200 yields one class, 5403, in six fields from 120 on. Field x is kept under number 0.
  // Item 201 yields three rows of six fields, eight numbers apart: 300 to 305, 308 to 313 and 316
  // to 321.
  QList<int> expected{120, 121, 122, 123, 124, 125, 7, 0};
  for (int row = 0; row < 3; ++row)
    for (int c = 0; c < 6; ++c) expected << 300 + row * 8 + c;
  EXPECT_EQ(numbers, expected);
  EXPECT_EQ(list[0].Value, available(*q, QStringLiteral("5403")).GetPhrase().trimmed());
  EXPECT_EQ(list[1].Value, QStringLiteral("5403"));
  EXPECT_EQ(list[3].Value, QStringLiteral("250000"));
  // Fields spread out from a class row carry data item 0, while a field read from a plain line
  // keeps the item number it was given.
  EXPECT_EQ(list[5].DataItem, 0);
  EXPECT_EQ(list[6].DataItem, 29);
  // The opening bracket is dropped, the closing one becomes a hyphen and the outer blanks go; the
  // blank inside stays.
  EXPECT_EQ(list[6].Value, QStringLiteral("617- 555-0100"));
  EXPECT_EQ(list[7].Value, QStringLiteral("item44/0"));
}
