/*
 * Carries out the main window's commands: printing, PDF and e-mail of the active quote, web and
 * help links, and the maintenance tools. The commands keep no quote of their own but ask the host
 * for the active one each time. Printing and PDF export go through printableQuote, which also
 * makes the print check; the print choice comes back to the same commands through TPrintJobs. Most
 * maintenance commands first ask the host whether windows are open and stop if so. File names are
 * built on the program folder.
 */
#include "workspace/ui/MainCommands.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QTemporaryFile>

#include "controls/KitCheckListBox.h"
#include "foundation/AgencyInformation.h"
#include "foundation/MessageBoxes.h"
#include "foundation/Shell.h"
#include "output/pdf/CustomPDFExport.h"
#include "output/print/Printer.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/PluginText.h"
#include "rating/QuoteDataItems.h"
#include "rating/QuoteFolderRepair.h"
#include "rating/QuoteFormSession.h"
#include "rating/TessaronAppInfo.h"
#include "rating/TessaronQuote.h"
#include "workspace/maintenance/InstallationBuilder.h"
#include "workspace/MainCommandHost.h"
#include "workspace/ModalDialog.h"
#include "workspace/ui/OutputDialogs.h"
#include "workspace/PDFExportOutput.h"
#include "workspace/PrintChoice.h"
#include "workspace/PrintOptions.h"
#include "workspace/PrinterOutput.h"
#include "workspace/QuoteEmail.h"
#include "workspace/TableCommands.h"
#include "workspace/WebServices.h"
#include "workspace/WordExport.h"
#include "workspace/WorksheetPrinting.h"
#include "workspace/maintenance/frmAddNewFile.h"
#include "workspace/maintenance/frmCopyControls.h"
#include "workspace/maintenance/frmCopyHazardCodes.h"
#include "workspace/maintenance/frmDeleteClassCodes.h"
#include "workspace/maintenance/frmDistribute.h"
#include "workspace/ui/frmPrintType.h"
#include "workspace/ui/frmWordExport.h"

namespace {
// Lets RunPrintChoice call back into the commands. The jobs that print a quote look up the active
// one and make the print check again on each call; only PrintTextDocument needs no quote.
class TPrintJobs final : public IQuotePrintJobs {
 public:
  explicit TPrintJobs(TMainCommands& commands) : commands_(commands) {}
  int PrintWorksheet() override { return commands_.PrintWorksheet(); }
  bool PrintAcordForm() override { return commands_.PrintAcordForm(); }
  void PrintFinanceAgreement() override { commands_.PrintFinanceAgreement(); }
  void PrintPoolApplication() override { commands_.PrintPoolApplication(); }
  void PrintTextDocument(const TDocument& document) override { commands_.PrintTextDocument(document); }

 private:
  TMainCommands& commands_;
};

// The worksheet is also the answer when none of the three tested buttons is checked.
TPrintType chosenType(const TfrmPrintType& dialog) {
  if (dialog.optAcord->isChecked()) return TPrintType::Acord;
  if (dialog.optFinance->isChecked()) return TPrintType::Finance;
  if (dialog.optPoolApp->isChecked()) return TPrintType::PoolApp;
  return TPrintType::Worksheet;
}

// Ends the printer's document also when drawing fails; the failure goes on.
template <class F>
void printDocument(F&& draw) {
  TPrinter& printer = Printer();
  printer.BeginDoc();
  try {
    // The output object lives inside the try block, so it is gone before Abort or EndDoc runs.
    TPrinterOutput output(printer);
    draw(output);
  } catch (...) {
    printer.Abort();
    throw;
  }
  printer.EndDoc();
}
}  // namespace

TTessaronQuote* TMainCommands::printableQuote() {
  TTessaronQuote* quote = host_.GetActiveQuote();
  // CheckPrintAllowed returns true when printing is refused, the reverse of how its name reads. It
  // is asked before the null test, so it has to accept a null quote. Callers get null for both
  // cases and simply stop.
  if (host_.CheckPrintAllowed(quote) || !quote) return nullptr;
  return quote;
}

QString TMainCommands::DefaultPDFFile() const {
  // AppPath is joined without a separator, here and in the other paths below, so it must already
  // end in one.
  return host_.AppInformation().AppPath + QStringLiteral("wcquote.pdf");
}

void TMainCommands::ShowPrintTypeDialog() {
  if (TTessaronQuote* quote = host_.GetActiveQuote()) ShowPrintTypeDialog(*quote);
}

// The quote passed in only shapes the dialog. The jobs fetch the host's active quote themselves,
// so the two must be the same.
void TMainCommands::ShowPrintTypeDialog(TTessaronQuote& quote) {
  if (quote.PlanProfile().ONLY_WKSHT) {
    PrintWorksheet();
    return;
  }
  TfrmPrintType dialog(host_.Window(), PrintTypeSetupOf(quote));
  const bool print = ShowModal(dialog) == QDialog::Accepted;
  // Handles pending events, repaints included, before printing keeps the event loop waiting.
  QApplication::processEvents();
  if (!print) return;
  TPrintJobs jobs(*this);
  // Into a PDF file, what the choice prints goes into one file, in the order printed.
  TPrintJobGroup group(Printer());
  // isHidden tells whether the list itself was hidden. isVisible would be false for every child by
  // now, since the dialog has closed.
  RunPrintChoice(chosenType(dialog), dialog.CheckedDocuments(), !dialog.lstDocuments->isHidden(), jobs);
  // Reached only when no job threw; otherwise the group's destructor alone ends it.
  group.End();
}

int TMainCommands::PrintWorksheet() {
  TTessaronQuote* quote = printableQuote();
  if (!quote) return 0;
  int copies = 1;
  // A return of 0 stands for a cancelled dialog as well as for a refused or missing quote.
  if (!OutputDialogs().RunPrintDialog(host_.Window(), copies)) return 0;
  TPrinterOutput printer(Printer());
  // A printer makes the copies itself; a PDF file holds each one.
  const int drawn = Printer().PrintsToFile() ? copies : 1;
  // Run from the print choice, this group opens inside the one ShowPrintTypeDialog already holds,
  // so groups must be able to nest.
  TPrintJobGroup group(Printer());
  for (int copy = 0; copy < drawn; ++copy) PrintQuoteWorksheet(*quote, printer);
  group.End();
  // The number asked for, not the number drawn: 3 copies are drawn three times into a file and
  // once for a printer, and both return 3.
  return copies;
}

bool TMainCommands::PrintAcordForm() {
  TTessaronQuote* quote = printableQuote();
  return quote && quote->FormSession().ShowTVKAcordViewer(1);
}

void TMainCommands::PrintFinanceAgreement() {
  if (TTessaronQuote* quote = printableQuote()) quote->FormSession().PrintFinanceAgreement();
}

void TMainCommands::PrintPoolApplication() {
  TTessaronQuote* quote = printableQuote();
  if (!quote) return;
  // OpenMAApplicationDocument makes no print check of its own; on this route printableQuote has
  // already made it.
  if (quote->PlanProfile().Pool_App == 1) OpenMAApplicationDocument();
  else quote->FormSession().ShowTVKAcordViewer(2);
}

void TMainCommands::PrintTextDocument(const TDocument& document) {
  printDocument([&](TPrinterOutput& printer) {
    const int margin = printer.InchesToPrinterX(0.75);
    IOutputCanvas& canvas = printer.Canvas();
    canvas.SetFontName(QStringLiteral("Times New Roman"));
    canvas.SetFontSize(14);
    // The running position on the page, handed from call to call, so the title must be placed
    // before the body.
    int y = 0;
    printer.NextPrinterLine(2, y, 0);
    printer.SetPrinterBold();
    printer.PrintCentered(y, document.Name);
    canvas.SetFontSize(10);
    printer.SetPrinterNormal();
    printer.NextPrinterLine(1, y, 0);
    printer.PrintTextDocument(document.Path, margin, y, 0);
  });
}

void TMainCommands::OpenMAApplicationDocument() {
  TTessaronQuote* quote = host_.GetActiveQuote();
  if (!quote) return;
  const TQuoteDataInfoList items = quote->FormSession().BuildMAApplicationData(3);
  const QString document = host_.AppInformation().AppPath + QStringLiteral("docs/") +
                           (host_.UseOffice2007App() ? QStringLiteral("MAApp07.DOCX") : QStringLiteral("MAApp03.DOC"));
  TfrmWordExport::Execute(host_.Window(), document, WordExportItems(items));
}

void TMainCommands::ExportQuote() {
  if (TTessaronQuote* quote = host_.GetActiveQuote()) quote->ExportQuote();
}

bool TMainCommands::ExportQuotePDF(const QString& fileName) {
  TTessaronQuote* quote = printableQuote();
  // False means that nothing was exported. True means that the export returned without throwing,
  // which is why EmailQuote still looks for the file.
  if (!quote) return false;
  // An empty name does two things: it picks the default file and, below, turns on the removal of
  // an older one after a failure.
  const QString file = fileName.isEmpty() ? DefaultPDFFile() : fileName;
  TPDFPrinter component;
  component.LibraryName = platform::programFolder() + QStringLiteral("libpdfeng200a.so");
  // The e-mail attachment: a failed export leaves no older quote there to be mailed.
  component.RemoveOlderFileOnFailure = fileName.isEmpty();
  TPDFExportOutput output(component);
  ExportQuoteWorksheet(*quote, output, file, ScreenPixelsPerInch());
  return true;
}

void TMainCommands::ExportQuotePDFToChosenFile() {
  // Asked before the file dialog, so that nobody picks a name for an export that is refused.
  // ExportQuotePDF makes the same check again.
  if (host_.CheckPrintAllowed(host_.GetActiveQuote())) return;
  QString file;
  // The order matters: a cancelled dialog must stop before the export starts.
  if (!OutputDialogs().RunPDFSaveDialog(host_.Window(), file) || !ExportQuotePDF(file)) return;
  if (ConfirmYesNo(QStringLiteral("Show the PDF that was just created?"))) ShellOpenOrReport(file);
}

void TMainCommands::EmailQuote() {
  if (!ExportQuotePDF()) return;
  // Can be dereferenced because the export returned true, which it does only with an active quote.
  TTessaronQuote& quote = *host_.GetActiveQuote();
  // The file the export just wrote: one name serves the export, the check and the mail.
  const QString attachment = DefaultPDFFile();
  if (!QFileInfo::exists(platform::resolveCaseInsensitive(attachment))) {
    ShowError(QStringLiteral("The PDF File (") + platform::shownPath(attachment) +
              QStringLiteral(") needed for emailng doesn't exist.  ") +
              QStringLiteral("Please contact technical support"));
    return;
  }
  const TAgencyInformation* agency = DataItemAgency();
  const platform::IniFile programIni(host_.AppInformation().GetIniFileName());
  // Without an agency the phone is an empty text, and without the ini setting so is the reader's
  // address.
  const QStringList lines =
      QuoteEmailLines(quote, agency ? agency->Phone : QString(),
                      programIni.ReadString(QStringLiteral("Web"), QStringLiteral("PDFReaderURL"), QString()));
  // The message text lies in a file of the user's own, gone once the mail is sent, in the
  // plug-ins' encoding (the customer's name in any letters).
  QTemporaryFile message(QDir::tempPath() + QStringLiteral("/wcemail-XXXXXX.txt"));
  // Each line ends in CR LF, the last one too: two lines a and b are written as a, CR LF, b, CR
  // LF. flush is tested as well because write may only fill the buffer, and a full disk would show
  // up no earlier than here.
  if (!message.open() ||
      message.write(platform::pluginTextBytes(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))) < 0 ||
      !message.flush()) {
    ShowError(QStringLiteral("The e-mail's message text cannot be written: ") + message.errorString());
    return;
  }
  // Closing keeps the file on disk; QTemporaryFile deletes it when this method returns. SendEmail
  // must therefore be finished with it by the time it comes back.
  message.close();
  host_.WebServices().SendEmail(QString(), QStringLiteral("0"), kQuoteEmailSubject, QStringLiteral("0"), attachment,
                                message.fileName());
}

void TMainCommands::ShowWebLink() {
  TTessaronQuote* quote = host_.GetActiveQuote();
  if (!quote) return;
  const QString link = quote->PlanProfile().Web_Link.trimmed();
  const int code = ShellOpen(link, QString(), QString());
  // Follows the ShellExecute convention, where values above 32 mean success: 32 is still reported,
  // 33 is not.
  if (code < 33)
    ShowInformation(QStringLiteral("Unable to show website: ") + link + QStringLiteral(": ") +
                    ShellOpenFailureReason(link, code));
}

void TMainCommands::WebUpdate() {
  if (!ConfirmYesNo(QStringLiteral(
          "Your Internet Browser will now open and redirect you to the location to download the latest version.  The "
          "rating software will now shutdown in order for this update to occur.  Continue?")))
    return;
  // Closing the windows comes before the browser opens, so if one of them stays open the update
  // stops with the program still running and no page shown.
  if (!host_.CloseAllChildren()) return;
  ShellOpenOrReport(host_.WebUpdateLink());
  host_.CloseMainWindow();
}

void TMainCommands::OpenProgramFile(const QString& relativePath) {
  const QString path = host_.AppInformation().AppPath + relativePath;
  ShellOpenOrReport(platform::resolveCaseInsensitive(path));
}

void TMainCommands::ShowHelp() { OpenProgramFile(QStringLiteral("docs/wchelp.html")); }

void TMainCommands::ShowFrequentlyAsked() {
  OpenProgramFile(host_.BrokerId() == 5 ? QStringLiteral("docs/faqtvk.txt") : QStringLiteral("docs/faq.txt"));
}

void TMainCommands::ShowOperationalNotes() { OpenProgramFile(QStringLiteral("docs/opn.txt")); }

void TMainCommands::Pack() {
  // True means that the command must stop. The other maintenance commands use the result in the
  // same way.
  if (host_.CheckNoOpenWindows()) return;
  if (!ConfirmYesNo(QStringLiteral("Be Sure all other users have exited before continuing.  Proceed?"))) return;
  TTessaronAppInfo& info = host_.AppInformation();
  // Needs its name: an unnamed temporary would be destroyed at once, while this one lasts until
  // the repair has returned or thrown.
  const TCursorScope hourglass(TScreenCursor::crHourGlass);
  RepairQuoteFolder(*info.QuoteDB, *info.Database);
}

void TMainCommands::UppercaseClassPhrases() {
  if (host_.CheckNoOpenWindows()) return;
  UppercaseClassTexts(*host_.AppInformation().Database->WCCLASS);
  // Shown only after the call has returned; an exception from it skips the message.
  ShowInformation(QStringLiteral("Uppercase Function Complete"));
}

void TMainCommands::ChooseActiveState() {
  QStringList stateIds;
  // Without a choice the plan table is left untouched.
  if (!host_.SelectActiveState(stateIds, true)) return;
  SetActivePlans(*host_.AppInformation().Database->WCPLAN, stateIds);
}

// A table tool over the rate database, refused while quote windows are open.
template <class TDialog>
void TMainCommands::runTableTool() {
  if (host_.CheckNoOpenWindows()) return;
  // Every dialog used here needs a constructor that takes the parent window and then the database.
  TDialog dialog(host_.Window(), *host_.AppInformation().Database);
  ShowModal(dialog);
}

// The template's body is in this source file, so commands that use it belong here as well.
void TMainCommands::DeleteClassCodes() { runTableTool<TfrmDeleteClassCodes>(); }
void TMainCommands::AddNewClassFile() { runTableTool<TfrmAddNewFile>(); }
void TMainCommands::CopyInputs() { runTableTool<TfrmCopyControls>(); }
void TMainCommands::CopyHazardCodes() { runTableTool<TfrmCopyHazardCodes>(); }

void TMainCommands::CreateDistributionData() {
  if (host_.CheckNoOpenWindows()) return;
  // The builder's settings first: a distribution that cannot end opens no window.
  if (const QString refusal = TInstallationBuilder::FromSettings().SettingsRefusal(); !refusal.isEmpty()) {
    ShowError(refusal);
    return;
  }
  int stateId = 0;
  // Resets the id in case the failed call has written to it; the dialog then starts with 0.
  if (!host_.GetActiveStateFromAbout(stateId)) stateId = 0;
  TTessaronAppInfo& info = host_.AppInformation();
  // The callback holds info by reference. That works because info belongs to the host and the
  // dialog is gone when this method ends.
  TfrmDistribute dialog(host_.Window(), stateId, host_.BrokerId(), *info.Database,
                        {info.DataPath, info.QuotePath, info.AppPath},
                        [&info](const QString& folder) { info.QuoteDB->GetCustDBO().DeleteTableFiles(folder); });
  ShowModal(dialog);
}
