// The quote on its insurance forms: the form window filled from the quote or from the
// form data saved with it, the finance agreement, and the fields of the Massachusetts
// application document.
#include <QFile>
#include <QRegularExpression>
#include <memory>

#include "foundation/DateText.h"
#include "foundation/MessageBoxes.h"
#include "foundation/NumberText.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "rating/AcordServices.h"
#include "rating/PrintServices.h"
#include "rating/QuoteStoreLink.h"
#include "rating/TessaronQuote.h"

namespace {

// Clears the quote's reference to its form window when the window goes.
class TOpenForm {
 public:
  // The quote gets only a bare pointer while this object owns the form, so the pointer is good
  // just as long as this object lives. The body must read form_, since the parameter has already
  // been moved from and is null.
  TOpenForm(TTessaronQuote& quote, std::unique_ptr<IAcordForm> form) : quote_(quote), form_(std::move(form)) {
    quote_.SetAcordForm(form_.get());
  }
  // The destructor body runs before the members are destroyed, so the quote lets go of the pointer
  // while the form still exists. This holds on every way out of the calling method, an exception
  // included.
  ~TOpenForm() { quote_.SetAcordForm(nullptr); }
  IAcordForm* operator->() const { return form_.get(); }

 private:
  TTessaronQuote& quote_;
  std::unique_ptr<IAcordForm> form_;
};

QString Fixed2(double value) { return FloatToFixed(value, 2); }

}  // namespace

// A configured folder is passed on as it stands. The fallback adds no separator of its own, so
// ProgramFolder has to end in a backslash.
QString TTessaronQuote::AcordFolder() const {
  return context_.AcordFolder.isEmpty() ? context_.ProgramFolder + QStringLiteral("ACORD\\") : context_.AcordFolder;
}

// Mode 2 files under pool and every other mode under nb, so quote 1234 in mode 2 gives
// formdata\pool\1234.dat below the program folder. Reading and saving both take the name from
// here, and so find the same file.
QString TTessaronQuote::GetFormDataFileName(int mode) const {
  const QString kind = mode == 2 ? QStringLiteral("pool\\") : QStringLiteral("nb\\");
  return context_.ProgramFolder + QStringLiteral("formdata\\") + kind + QString::number(quoteID_).trimmed() +
         QStringLiteral(".dat");
}

// The zoom is one setting for the application forms and the finance agreement alike; 120 applies
// until one has been stored.
int TTessaronQuote::LoadAcordZoom() const {
  const platform::IniFile ini(QStringLiteral("TVKAcord.ini"));
  return ini.ReadInteger(QStringLiteral("Acord"), QStringLiteral("Zoom"), 120);
}

void TTessaronQuote::SaveAcordZoom(int zoom) const {
  platform::IniFile ini(QStringLiteral("TVKAcord.ini"));
  ini.WriteInteger(QStringLiteral("Acord"), QStringLiteral("Zoom"), zoom);
}

// Settles where the form's values come from. With no saved file there is nothing to choose: the
// form is filled new, the user is not asked, and fileName comes back empty.
void TTessaronQuote::ChooseAcordDataSource(int mode, bool& useSaved, QString& fileName, bool& cancelled,
                                           bool& useNew) {
  useSaved = cancelled = useNew = false;
  fileName = GetFormDataFileName(mode);
  if (!QFile::exists(platform::resolveCaseInsensitive(fileName))) {
    useNew = true;
    fileName.clear();
    return;
  }
  // Where no choice dialog is supplied, the saved values are loaded and the new ones are then
  // filled in as well.
  const TAcordDataChoice choice = context_.Acord && context_.Acord->Options ? context_.Acord->Options->Choose()
                                                                          : TAcordDataChoice::SavedAndNew;
  switch (choice) {
    case TAcordDataChoice::ShowSaved: useSaved = true; break;
    case TAcordDataChoice::SavedAndNew: useSaved = useNew = true; break;
    case TAcordDataChoice::NewOnly: useNew = true; break;
    case TAcordDataChoice::Cancelled: cancelled = true; break;
  }
}

// The result says whether the form was printed, not whether it was saved. The fill steps work on
// the form registered with the quote by TOpenForm, so they have to come after it is created and
// its layout loaded.
bool TTessaronQuote::ShowTVKAcordViewer(int mode) {
  const auto step = [this](const char* text) {
    Log(QStringLiteral("WCQuote - ShowTVKAcordViewer - ") + QString::fromLatin1(text));
  };
  step("Start");
  if (!context_.Acord || !context_.Acord->Forms) return false;
  bool useSaved = false, cancelled = false, useNew = false;
  QString fileName;
  ChooseAcordDataSource(mode, useSaved, fileName, cancelled, useNew);

  QString caption, formFile;
  int fieldKind = 1, formKey = 0;
  // The mode picks the form file and the pair of keys that FillAcordExpenses gets: kind 4 with the
  // state's number for the pool application, kind 1 with the plan's Acord_Type otherwise.
  if (mode == 2) {
    caption = StateAbbrev + QStringLiteral(" Pool Application");
    formFile = PlanProfile().Pool_Name.trimmed();
    fieldKind = 4;
    formKey = context_.StateIdOf ? context_.StateIdOf(StateAbbrev) : stateID_;
  } else {
    caption = QStringLiteral("Workers Compensation Acord");
    formFile = PlanProfile().TVK_Acord.trimmed();
    formKey = PlanProfile().Acord_Type;
  }

  step("Create TfrmAcord");
  TOpenForm form(*this, context_.Acord->Forms->CreateAcordForm(caption));
  step("Set Form Buttons");
  form->SetButtonCaptions(QStringLiteral("&Save"), QStringLiteral("&Close"));
  step("Set Read Only Items");
  form->SetReadOnlysReceiveFocus(false);
  form->SetReadOnlysGetFormBackground(true);
  step("Load Form");
  form->LoadForm(AcordFolder(), formFile);
  step("Set Zoom Level");
  form->SetMagnification(LoadAcordZoom());

  // Saved values go in before new ones. When both are wanted, a field that the new data also fills
  // ends with the new value, and the others keep what was saved.
  if (useSaved) {
    step("Loading Customer Data");
    form->SetFieldValues(fileName);
  }
  if (useNew) {
    step("Show New Data");
    FillAcordExpenses(nullptr, true, fieldKind, formKey, 0);
    step("Add State Fields");
    if (mode == 2) FillAcordStateFields(nullptr);
    else FillAcordPremiumFields(nullptr);
    step("Add Classes");
    FillAcordClasses(nullptr, mode, false);
    if (mode == 2 && AcordDataFileRows().PoolHasCurrentRows) FillAcordClasses(nullptr, mode, true);
    if (mode == 1) {
      // Writes five years counting back from the current one into every eighth field: in 2024, K2
      // gets 2024, K10 gets 2023, and so on to K34 with 2020. Form key 3 takes the short year, 24
      // instead of 2024.
      const int year = FormatDateTime(formKey == 3 ? QStringLiteral("yy") : QStringLiteral("yyyy"), Today()).toInt();
      for (int i = 0; i <= 4; ++i)
        SetAcordField(QStringLiteral("K") + QString::number(8 * i + 2), QString::number(year - i), nullptr, false);
    }
  }

  step("Show Form");
  if (form->ShowModal() == TModalResult::mrOk) {
    step("Form Result True");
    step("Save Quote Dialog");
    // The quote is saved first, and the form data is written only if that succeeds, so a refused
    // save leaves the earlier form data file untouched.
    if (context_.Store && context_.Store->SaveQuote(*this)) {
      step("Save Acord Data");
      // The name is built again because it was cleared if no saved file existed, and because a
      // first save may have just given the quote its number.
      fileName = GetFormDataFileName(mode);
      QFile::remove(platform::resolveCaseInsensitive(fileName));
      form->GetFieldValues(fileName);
    } else {
      step("Acord Not Saved");
      ShowInformation(QStringLiteral("Acord Form and Client not saved"));
    }
  }
  const bool printed = form->Printed();
  step("Save Zoom Level");
  // The zoom is kept however the window was closed, and is read while the form still exists.
  SaveAcordZoom(form->GetMagnification());
  step("Finished");
  return printed;
}

// Does nothing unless forms, a rate book and a plan with a positive FinanceID are all present. The
// figures are worked out here and written into the form, which is shown for viewing and printing;
// nothing is read back but the zoom.
void TTessaronQuote::PrintFinanceAgreement() {
  if (!context_.Acord || !context_.Acord->Forms || !rateBook_ || PlanProfile().FinanceID <= 0) return;
  const std::unique_ptr<TFinanceAgreement> agreement = rateBook_->LoadFinanceAgreement(PlanProfile().FinanceID);
  // An agreement the table does not hold has no form.
  if (!agreement || agreement->App_Name.trimmed().isEmpty()) return;

  const double premium = TotalPremium;
  const double minimum = agreement->GetDownPayValue(premium);
  // The minimum is a percentage: 25 on a premium of 10000 gives 2500 down.
  double down = minimum * premium * 0.01;
  double charge = 0;
  // Only New York has a charge, starting at 35.00, and a dialog whose label shows the minimum as a
  // whole percentage. Without that dialog, or when it returns false, no agreement is opened.
  if (StateAbbrev == QStringLiteral("NY")) {
    charge = 35.00;
    const QString label =
        QStringLiteral("Down Payment  (") + FloatToFixed(minimum, 0) + QStringLiteral("% Minimum)");
    if (!context_.Acord->Finance || !context_.Acord->Finance->Run(label, down, charge)) return;
  }

  TOpenForm form(*this, context_.Acord->Forms->CreateAcordForm(agreement->Name));
  form->SetButtonCaptions(QString(), QStringLiteral("&Close"));
  form->SetReadOnlysReceiveFocus(false);
  form->SetReadOnlysGetFormBackground(true);
  form->LoadForm(AcordFolder(), agreement->App_Name.trimmed());
  form->SetEditMode(false);
  form->SetMagnification(LoadAcordZoom());
  FillAcordExpenses(nullptr, true, 2, agreement->ExportID, 0);

  // With premium 10000, charge 35 and 2500 down, 7535 is unpaid. The rate is looked up by that
  // amount, not by the premium; at 8 percent the finance charge is 602.80 and the total 8137.80,
  // or 813.78 in each of ten payments.
  const double unpaid = premium + charge - down;
  const double rate = agreement->GetRateValue(unpaid);
  const double finance = unpaid * rate * 0.01;
  const double total = unpaid + finance;
  const auto set = [&form](const char* name, const QString& value) {
    // SetFieldValue takes no name and writes to the field FindField has just found, so a name this
    // agreement's form lacks is skipped.
    if (form->FindField(QString::fromLatin1(name))) form->SetFieldValue(value);
  };
  set("Amount1", Fixed2(premium));
  set("Amount2", Fixed2(charge));
  set("Amount3", Fixed2(premium + charge));
  set("Amount4", Fixed2(down));
  set("Unpaid", Fixed2(unpaid));
  set("Detail1", Fixed2(unpaid));
  set("Detail2", Fixed2(finance));
  set("Detail3", agreement->Show_Prcnt ? Fixed2(rate) : QStringLiteral("N/A"));
  set("Detail4", Fixed2(total));
  set("Detail6", QString::number(agreement->NumPayment));
  // Without payments there is no payment amount.
  set("Detail7", agreement->NumPayment != 0 ? Fixed2(total / agreement->NumPayment) : QStringLiteral("N/A"));
  set("Policy7", QStringLiteral("$") + Fixed2(premium));
  set("TotalPremiums", Fixed2(premium));

  form->ShowModal();
  SaveAcordZoom(form->GetMagnification());
}

// Turns the lines of MAApp.dat, each "field=item", into field numbers with their texts. Any kind
// but 3, or a file that cannot be opened, gives an empty list.
TQuoteDataInfoList TTessaronQuote::BuildMAApplicationData(int kind) {
  TQuoteDataInfoList list;
  if (kind != 3) return list;
  const int step = 8;
  QFile file(platform::resolveCaseInsensitive(context_.DataFolder + QStringLiteral("MAApp.dat")));
  if (!file.open(QIODevice::ReadOnly)) return list;
  const QStringList lines =
      platform::fromWindows1252(file.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  for (const QString& line : lines) {
    if (line.trimmed().isEmpty()) continue;
    const int equals = line.indexOf(QLatin1Char('='));
    bool ok = false;
    // A line without an equals sign is read as a field with item 0, and a part that is not a
    // number counts as 0; the line is still processed.
    int field = (equals < 0 ? line : line.left(equals)).trimmed().toInt(&ok);
    if (!ok) field = 0;
    int item = equals < 0 ? 0 : line.mid(equals + 1).trimmed().toInt(&ok);
    if (!ok) item = 0;
    // These two items stand for a whole table of classes, not one value. Item 200 leaves out the
    // clerical, sales and drivers classes; 201 lists every active class.
    if (item == 200 || item == 201) {
      int row = 0;
      for (int i = 0; i < ActiveClasses().Count(); ++i) {
        const TTessaronClass* active = ActiveClasses()[i];
        if (item == 200 && (active == GetClericalClass() || active == GetSalesClass() || active == GetDriversClass()))
          continue;
        const QString cells[] = {active->GetPhrase(),
                                 active->Code,
                                 QString::number(active->Employees),
                                 QString::number(active->GetPayroll()),
                                 QString::number(active->CarrierRate, 'f', 2),
                                 QString::number(active->GetPremium())};
        // Rows lie eight field numbers apart and use the first six. From field 100 the second
        // listed class fills 108 to 113. Since row counts only listed classes, a skipped one
        // leaves no gap.
        for (int c = 0; c < 6; ++c) list.push_back({field + row * step + c, 0, cells[c].trimmed()});
        ++row;
      }
      continue;
    }
    QString value = GetDataItemText(item, 0).trimmed();
    // Rewrites a bracketed prefix with a dash, so "(617)555-0100" becomes "617-555-0100".
    if (item == 29 || item == 50) value = value.remove(QLatin1Char('(')).replace(QLatin1Char(')'), QLatin1Char('-'));
    list.push_back({field, item, value});
  }
  return list;
}
