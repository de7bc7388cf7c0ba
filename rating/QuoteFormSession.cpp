/*
 * Opens the quote's forms as modal windows, fills them from the quote, and keeps the user's data
 * and zoom level. A viewer run picks its data source, opens the window, loads the saved data and
 * then the quote's own values over it, and writes the form data only after the quote has been
 * saved. The finance agreement follows the same path but is shown for viewing, with amounts worked
 * out here. The fill calls are handed null in place of a form, so they belong inside the life of
 * the TOpenForm that registers the window with the session. A separate method turns a mapping file
 * into a list of numbered field values without any window.
 */
#include "rating/QuoteFormSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>

#include "foundation/DateText.h"
#include "foundation/MessageBoxes.h"
#include "foundation/NumberText.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "rating/AcordServices.h"
#include "rating/FinanceAgreement.h"
#include "rating/PrintServices.h"
#include "rating/QuoteAcordFields.h"
#include "rating/QuoteError.h"
#include "rating/QuoteStoreLink.h"
#include "rating/TessaronQuote.h"
#include "rating/TessaronRateBook.h"

namespace {

// Clears the session's reference to its form window when the window goes.
class TOpenForm {
 public:
  // The session is given form_.get(), not the parameter, which is already empty after the move.
  TOpenForm(TQuoteFormSession& session, std::unique_ptr<IAcordForm> form) : session_(session), form_(std::move(form)) {
    session_.SetAcordForm(form_.get());
  }
  // The destructor body runs before form_ is destroyed, so the session lets go of the window while
  // it still exists, also when an exception or early return ends the caller.
  ~TOpenForm() { session_.SetAcordForm(nullptr); }
  IAcordForm* operator->() const { return form_.get(); }

 private:
  TQuoteFormSession& session_;
  std::unique_ptr<IAcordForm> form_;
};

QString Fixed2(double value) { return FloatToFixed(value, 2); }

}  // namespace

// The default ends in a backslash; a folder set in the context is returned exactly as it stands.
QString TQuoteFormSession::AcordFolder() const {
  const TQuoteContext& context = quote_.Context();
  return context.AcordFolder.isEmpty() ? context.ProgramFolder + QStringLiteral("ACORD\\") : context.AcordFolder;
}

// Mode 2 has a folder of its own and every other mode shares nb, so one quote can keep both sets
// of data: quote 1234 gives formdata\pool\1234.dat or formdata\nb\1234.dat. The folder from the
// context is joined without a separator, so it must end in one.
QString TQuoteFormSession::GetFormDataFileName(int mode) const {
  const QString kind = mode == 2 ? QStringLiteral("pool\\") : QStringLiteral("nb\\");
  const TQuoteContext& context = quote_.Context();
  const QString folder = context.FormDataFolder.isEmpty() ? context.ProgramFolder : context.FormDataFolder;
  return folder + QStringLiteral("formdata\\") + kind +
         QString::number(quote_.QuoteID()).trimmed() + QStringLiteral(".dat");
}

// Both form windows share this one stored zoom; 120 applies until a value has been saved.
int TQuoteFormSession::LoadAcordZoom() const {
  const platform::IniFile ini(QStringLiteral("TVKAcord.ini"));
  return ini.ReadInteger(QStringLiteral("Acord"), QStringLiteral("Zoom"), 120);
}

void TQuoteFormSession::SaveAcordZoom(int zoom) const {
  platform::IniFile ini(QStringLiteral("TVKAcord.ini"));
  ini.WriteInteger(QStringLiteral("Acord"), QStringLiteral("Zoom"), zoom);
}

// Without a saved file there is nothing to choose: the user isn't asked, useNew is set and
// fileName comes back empty. With one, the Options service decides, and where there is none saved
// and new data are combined.
void TQuoteFormSession::ChooseAcordDataSource(int mode, bool& useSaved, QString& fileName, bool& cancelled,
                                         bool& useNew) {
  useSaved = cancelled = useNew = false;
  fileName = GetFormDataFileName(mode);
  if (!QFile::exists(platform::resolveCaseInsensitive(fileName))) {
    useNew = true;
    fileName.clear();
    return;
  }
  const TQuoteContext& context = quote_.Context();
  const TAcordDataChoice choice = context.Acord && context.Acord->Options ? context.Acord->Options->Choose()
                                                                          : TAcordDataChoice::SavedAndNew;
  switch (choice) {
    case TAcordDataChoice::ShowSaved: useSaved = true; break;
    case TAcordDataChoice::SavedAndNew: useSaved = useNew = true; break;
    case TAcordDataChoice::NewOnly: useNew = true; break;
    case TAcordDataChoice::Cancelled: cancelled = true; break;
  }
}

// Returns whether the form was printed, which is independent of whether it was saved. It is false,
// with no window opened, when the context has no forms service.
bool TQuoteFormSession::ShowTVKAcordViewer(int mode) {
  const auto step = [this](const char* text) {
    quote_.Log(QStringLiteral("WCQuote - ShowTVKAcordViewer - ") + QString::fromLatin1(text));
  };
  step("Start");
  const TQuoteContext& context = quote_.Context();
  if (!context.Acord || !context.Acord->Forms) return false;
  bool useSaved = false, cancelled = false, useNew = false;
  QString fileName;
  ChooseAcordDataSource(mode, useSaved, fileName, cancelled, useNew);

  TTessaronPlanProfile& profile = quote_.PlanProfile();
  QString caption, formFile;
  int fieldKind = 1, formKey = 0;
  if (mode == 2) {
    caption = quote_.StateAbbrev() + QStringLiteral(" Pool Application");
    formFile = profile.Pool_Name.trimmed();
    fieldKind = 4;
    // StateIdOf may be an empty function, which would throw if called; the quote's own state
    // number serves then.
    formKey = context.StateIdOf ? context.StateIdOf(quote_.StateAbbrev()) : quote_.StateID();
  } else {
    caption = QStringLiteral("Workers Compensation Acord");
    formFile = profile.TVK_Acord.trimmed();
    formKey = profile.Acord_Type;
  }

  step("Create TfrmAcord");
  TOpenForm form(*this, context.Acord->Forms->CreateAcordForm(caption));
  step("Set Form Buttons");
  form->SetButtonCaptions(QStringLiteral("&Save"), QStringLiteral("&Close"));
  step("Set Read Only Items");
  form->SetReadOnlysReceiveFocus(false);
  form->SetReadOnlysGetFormBackground(true);
  step("Load Form");
  form->LoadForm(AcordFolder(), formFile);
  step("Set Zoom Level");
  form->SetMagnification(LoadAcordZoom());

  // Saved data has to go in before the new data, since the fill below is what decides field by
  // field whether to replace it.
  if (useSaved) {
    step("Loading Customer Data");
    form->SetFieldValues(fileName);
  }
  if (useNew) {
    // Over the saved form, new data replaces a saved field only where it has a value.
    fillsOverSaved_ = useSaved;
    // Used only as a scope guard: the deleter resets the flag and frees nothing. It also runs when
    // a fill throws, so a later fill does not inherit the rule for saved forms.
    const std::unique_ptr<bool, void (*)(bool*)> endOfFill(&fillsOverSaved_, [](bool* flag) { *flag = false; });
    step("Show New Data");
    quote_.AcordFields().FillAcordExpenses(nullptr, true, fieldKind, formKey, 0);
    step("Add State Fields");
    if (mode == 2) quote_.FillAcordStateFields(nullptr);
    else quote_.FillAcordPremiumFields(nullptr);
    step("Add Classes");
    quote_.AcordFields().FillAcordClasses(nullptr, mode, false);
    if (mode == 2 && quote_.AcordDataFileRows().PoolHasCurrentRows) quote_.AcordFields().FillAcordClasses(nullptr, mode, true);
    if (mode == 1) {
      const TDateTime today = quote_.Today();
      const int year = FormatDateTime(formKey == 3 ? QStringLiteral("yy") : QStringLiteral("yyyy"), today).toInt();
      // Five years go to every eighth field, newest first: in 2024, K2 gets 2024, K10 gets 2023
      // and so on to K34 with 2020. With form key 3 the same fields get 24 down to 20.
      for (int i = 0; i <= 4; ++i)
        quote_.AcordFields().SetAcordField(QStringLiteral("K") + QString::number(8 * i + 2), QString::number(year - i), nullptr,
                             false);
    }
  }

  // A class the form has no row for is named before the form is shown, so that the agent
  // never takes the form's rows for the whole quote.
  if (useNew) {
    const QString leftOff = quote_.AcordFields().ClassesWithoutRowMessage(mode);
    if (!leftOff.isEmpty()) ShowInformation(leftOff);
  }
  step("Show Form");
  if (form->ShowModal() == TModalResult::mrOk) {
    step("Form Result True");
    step("Save Quote Dialog");
    // The form data is written only once the quote itself is stored, so a failed save leaves the
    // earlier data file as it was. A context without a store counts as a failed save.
    if (context.Store && context.Store->SaveQuote(quote_)) {
      step("Save Acord Data");
      // Built again because the name comes from the quote's number, which may differ after the
      // save, and because fileName is empty when no saved file was found.
      fileName = GetFormDataFileName(mode);
      // The form's writer replaces the file whole, so the data saved before stays until the
      // new data has taken its place; the kind folder is made on first save.
      QDir().mkpath(QFileInfo(platform::resolveCaseInsensitive(fileName)).absolutePath());
      form->GetFieldValues(fileName);
    } else {
      step("Acord Not Saved");
      ShowInformation(QStringLiteral("Acord Form and Client not saved"));
    }
  }
  const bool printed = form->Printed();
  step("Save Zoom Level");
  // The zoom is kept whichever button closed the form.
  SaveAcordZoom(form->GetMagnification());
  step("Finished");
  return printed;
}

// Nothing of the form is saved here except the zoom. The method returns quietly when there is no
// forms service, rate book or finance plan.
void TQuoteFormSession::PrintFinanceAgreement() {
  const TQuoteContext& context = quote_.Context();
  TTessaronRateBook* rateBook = quote_.RateBook();
  const TTessaronPlanProfile& profile = quote_.PlanProfile();
  if (!context.Acord || !context.Acord->Forms || !rateBook || profile.FinanceID <= 0) return;
  const std::unique_ptr<TFinanceAgreement> agreement = rateBook->LoadFinanceAgreement(profile.FinanceID);
  // An agreement the table does not hold has no form.
  if (!agreement || agreement->App_Name.trimmed().isEmpty()) return;

  const double premium = quote_.Amounts().TotalPremium;
  // The minimum is a percentage of the premium: 25 on a premium of 2000 makes a down payment of
  // 500.
  const double minimum = agreement->GetDownPayValue(premium);
  double down = minimum * premium * 0.01;
  double charge = 0;
  // Only NY has a charge and a down payment step; elsewhere the charge stays 0 and the minimum is
  // the down payment. If the step is unavailable or returns false, no form opens.
  if (quote_.StateAbbrev() == QStringLiteral("NY")) {
    charge = 35.00;
    const QString label =
        QStringLiteral("Down Payment  (") + FloatToFixed(minimum, 0) + QStringLiteral("% Minimum)");
    if (!context.Acord->Finance || !context.Acord->Finance->Run(label, down, charge)) return;
  }

  TOpenForm form(*this, context.Acord->Forms->CreateAcordForm(agreement->Name));
  form->SetButtonCaptions(QString(), QStringLiteral("&Close"));
  form->SetReadOnlysReceiveFocus(false);
  form->SetReadOnlysGetFormBackground(true);
  form->LoadForm(AcordFolder(), agreement->App_Name.trimmed());
  form->SetEditMode(false);
  form->SetMagnification(LoadAcordZoom());
  // The general fill comes before the amounts, so that the figures set below are the ones that
  // stand.
  quote_.AcordFields().FillAcordExpenses(nullptr, true, 2, agreement->ExportID, 0);

  // Premium 2000, charge 35 and down payment 500 leave 1535 unpaid. At a rate of 10 the finance
  // amount is 153.50 and the total 1688.50, or 168.85 for each of ten payments.
  const double unpaid = premium + charge - down;
  // The rate is looked up by the unpaid amount, not the premium, and is a percentage applied once
  // to the whole of it.
  const double rate = agreement->GetRateValue(unpaid);
  const double finance = unpaid * rate * 0.01;
  const double total = unpaid + finance;
  // Agreement forms need not have every field; one that FindField does not find is skipped.
  const auto set = [&form](const char* name, const QString& value) {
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

// Each line of MAApp.dat pairs a form field with a data item, as in 12=29, and the list follows
// the order of the file. Any kind but 3 gives an empty list.
TQuoteDataInfoList TQuoteFormSession::BuildMAApplicationData(int kind) {
  TQuoteDataInfoList list;
  if (kind != 3) return list;
  // Distance between the field numbers of two class rows; a row fills six of the eight.
  const int step = 8;
  const platform::FileBytes file =
      platform::readRegularFile(platform::resolveCaseInsensitive(quote_.Context().DataFolder + QStringLiteral("MAApp.dat")));
  // A missing file means an empty list, but one that is there and cannot be read raises an error,
  // so the two are not confused.
  if (file.Missing) return list;
  if (!file.Read) throw EQuoteError(file.Why);
  const QStringList lines =
      platform::fromWindows1252(file.Bytes).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  const TActiveClassList& classes = quote_.ActiveClasses();
  for (const QString& line : lines) {
    if (line.trimmed().isEmpty()) continue;
    const int equals = line.indexOf(QLatin1Char('='));
    bool ok = false;
    // A line without an equals sign is all field number, with item 0. Text that is not a number
    // also counts as 0, and the line still adds an entry.
    int field = (equals < 0 ? line : line.left(equals)).trimmed().toInt(&ok);
    if (!ok) field = 0;
    int item = equals < 0 ? 0 : line.mid(equals + 1).trimmed().toInt(&ok);
    if (!ok) item = 0;
    // These two items stand for the whole class table: 201 lists every active class, 200 leaves
    // out the clerical, sales and drivers classes.
    if (item == 200 || item == 201) {
      // Counted apart from i, so that classes left out do not leave empty rows on the form.
      int row = 0;
      for (int i = 0; i < classes.Count(); ++i) {
        const TTessaronClass* active = classes[i];
        if (item == 200 && (active == quote_.GetClericalClass() || active == quote_.GetSalesClass() ||
                            active == quote_.GetDriversClass()))
          continue;
        const QString cells[] = {active->GetPhrase(),
                                 active->Code,
                                 QString::number(active->Employees),
                                 QString::number(active->GetPayroll()),
                                 QString::number(active->CarrierRate, 'f', 2),
                                 QString::number(active->GetPremium())};
        // With a starting field of 40, the first class fills 40 to 45 and the second 48 to 53, its
        // code going to 49.
        for (int c = 0; c < 6; ++c) list.push_back({field + row * step + c, 0, cells[c].trimmed()});
        ++row;
      }
      continue;
    }
    QString value = quote_.GetDataItemText(item, 0).trimmed();
    // Turns a bracketed prefix into a dashed one: (12)34 becomes 12-34.
    if (item == 29 || item == 50) value = value.remove(QLatin1Char('(')).replace(QLatin1Char(')'), QLatin1Char('-'));
    list.push_back({field, item, value});
  }
  return list;
}
