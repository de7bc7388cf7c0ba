// fill-form RATE-QUOTE ARGUMENTS [--company NAME] [--mode 1|2] [--form-type N] [--forms FOLDER]
//           [--form NAME] [--pdf FILE] [--fields FILE]
// At least one of --pdf and --fields is given, each with a file name, the two different
// files (else the field file would be written over the PDF): otherwise the usage, exit 2.
// Rates the quote as rate-quote does, fills its form with the quote's own code for new
// data (mode 1 the plan's form, 2 the pool application), prints every page of the form
// through the viewer to the PDF file and writes the field exchange file. Each field the
// fill asks for that the form lacks is reported as "missing field: NAME" on stderr, and what
// the form window tells the agent before it shows the form (the classes the form has no row
// for, one line each) follows on stderr. --form-type gives the plan's form type (its
// Acord_Type, which chooses the class rows of mode 1). A form that cannot be loaded prints
// the error and exits 1.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>

#include "QuoteCommandLine.h"
#include "foundation/Exception.h"
#include "foundation/ui/WindowInteraction.h"
#include "output/forms/AcordWindow.h"
#include "output/forms/FormViewer.h"
#include "output/print/Printer.h"
#include "rating/AcordServices.h"
#include "rating/QuoteFormSession.h"
#include "rating/QuoteRunner.h"
#include "rating/TessaronQuote.h"
#include "tests/rating/QuoteTestAccess.h"
#include "workspace/ui/AcordFormFactory.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: fill-form --data FOLDER %s\n"
               "                 [--company NAME] [--mode 1|2] [--form-type N] [--forms FOLDER] [--form NAME]\n"
               "                 [--pdf FILE] [--fields FILE]\n"
               "                 (at least one of --pdf and --fields, naming two different files)\n",
               kRatingOptionsUsage);
  return 2;
}

struct TOptions {
  QString Pdf;
  QString Fields;
  bool PdfGiven = false;
  bool FieldsGiven = false;

  // Something to write, each file named, and not one file twice (links followed).
  bool Writable() const {
    if (PdfGiven && Pdf.isEmpty()) return false;
    if (FieldsGiven && Fields.isEmpty()) return false;
    if (Pdf.isEmpty() && Fields.isEmpty()) return false;
    if (Pdf.isEmpty() || Fields.isEmpty()) return true;
    const QFileInfo pdf(Pdf), fields(Fields);
    if (pdf.absoluteFilePath() == fields.absoluteFilePath()) return false;
    return pdf.canonicalFilePath().isEmpty() || pdf.canonicalFilePath() != fields.canonicalFilePath();
  }
};

// The form window as the quote drives it, but shown by printing and writing it out.
class TFillingForm : public TAcordFormAdapter {
 public:
  TFillingForm(std::unique_ptr<TfrmAcord> window, const TOptions& options, QSet<QString>& reported)
      : TAcordFormAdapter(std::move(window)), options_(options), reported_(reported) {}

  bool FindField(const QString& name) override {
    const bool found = TAcordFormAdapter::FindField(name);
    if (!found && !name.isEmpty() && !reported_.contains(name)) {
      reported_.insert(name);
      PrintError(QStringLiteral("missing field: ") + name);
    }
    return found;
  }
  TModalResult ShowModal() override {
    if (!options_.Pdf.isEmpty()) {
      Printer().SetOutputFileName(options_.Pdf);
      Window().Viewer().Print(0, 0);
      Printer().SetOutputFileName(QString());
    }
    if (!options_.Fields.isEmpty()) GetFieldValues(options_.Fields);
    return TModalResult::mrCancel;
  }

 private:
  const TOptions& options_;
  QSet<QString>& reported_;
};

class TFillingFactory : public IAcordFormFactory {
 public:
  explicit TFillingFactory(const TOptions& options) : options_(options) {}
  std::unique_ptr<IAcordForm> CreateAcordForm(const QString& caption) override {
    return std::make_unique<TFillingForm>(TfrmAcord::CreateWithCaption(nullptr, caption), options_, reported_);
  }

 private:
  const TOptions& options_;
  QSet<QString> reported_;
};

}  // namespace

int main(int argc, char** argv) {
  // The platform's own notes (offscreen windows, runtime folders) are not the tool's output.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
  });
  // The form window is never shown: no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The window's zoom is not kept from a run of this tool.
  QTemporaryDir windows;
  qputenv("KELVOR_WINDOWS_DIR", windows.path().toLocal8Bit());
  TQuoteArguments arguments;
  arguments.Request.ForwardMessages = false;
  TOptions options;
  QString company, forms, form;
  int mode = 1;
  QString formType;
  const TQuoteArguments::TParse parsed =
      arguments.Parse(app.arguments(), 1, [&](const QString& option, const QString& value) {
        if (option == QStringLiteral("--company")) company = value;
        else if (option == QStringLiteral("--mode")) mode = value.toInt();
        else if (option == QStringLiteral("--form-type")) formType = value;
        else if (option == QStringLiteral("--forms")) forms = value;
        else if (option == QStringLiteral("--form")) form = value;
        else if (option == QStringLiteral("--pdf")) options.Pdf = value, options.PdfGiven = true;
        else if (option == QStringLiteral("--fields")) options.Fields = value, options.FieldsGiven = true;
        else return false;
        return true;
      });
  if (parsed == TQuoteArguments::TParse::Failed) return 2;
  bool formTypeOk = true;
  const int acordType = formType.isEmpty() ? 0 : formType.toInt(&formTypeOk);
  if (parsed == TQuoteArguments::TParse::Usage || !arguments.Complete() || (mode != 1 && mode != 2) ||
      !formTypeOk || !options.Writable())
    return usage();
  const TQuoteRequest& request = arguments.Request;

  try {
    TQuoteSession session(request);
    session.ApplyInputs(request.Inputs);
    if (!session.Rate()) {
      PrintError(session.Messages().isEmpty() ? QStringLiteral("No premium can be calculated for this quote")
                                              : session.Messages().last());
      return 1;
    }
    TTessaronQuote& quote = session.Quote();
    // The form folders and services of a program run, given to the rated quote.
    TQuoteContext& context = TQuoteTestAccess::Context(quote);
    quote.Customer().SetCompany(company);
    if (!forms.isEmpty()) context.AcordFolder = QDir(forms).absolutePath() + QLatin1Char('/');
    if (!form.isEmpty()) {
      if (mode == 2) quote.PlanProfile().Pool_Name = form;
      else quote.PlanProfile().TVK_Acord = form;
    }
    if (!formType.isEmpty()) quote.PlanProfile().Acord_Type = acordType;
    // Only new data: a form saved in the program folder stays out of it.
    QTemporaryDir program;
    context.ProgramFolder = program.path() + QLatin1Char('/');
    if (forms.isEmpty()) {
      QDir data(request.DataFolder);
      data.cdUp();
      context.AcordFolder = data.absolutePath() + QStringLiteral("/ACORD/");
    }
    TFillingFactory factory(options);
    TAcordServices services;
    services.Forms = &factory;
    context.Acord = &services;
    const qsizetype before = session.Messages().size();
    quote.FormSession().ShowTVKAcordViewer(mode);
    // What the window would have told the agent, as its message box shows it.
    for (const QString& message : session.Messages().mid(before)) PrintError(TWindowInteraction::BoxText(message));
  } catch (const Exception& e) {
    PrintError(e.Message());
    return 1;
  }
  return 0;
}
