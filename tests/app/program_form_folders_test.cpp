// Saved forms and quote folders, in the program as main starts it: quote numbers are
// counted per quote folder, so two folders each hold a quote 1. A form saved for one is
// offered only to that quote: another folder's quote 1 opens its own form, filled from
// itself, and saving it leaves the first quote's form as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRadioButton>

#include "FileBytes.h"
#include "QStringPrinter.h"
#include "RunningProgram.h"
#include "output/forms/AcordWindow.h"
#include "output/forms/FormField.h"
#include "output/forms/FormModel.h"
#include "output/forms/FormViewer.h"
#include "rating/TessaronQuote.h"

namespace {

// Where Alpha Co's and Beta Co's quotes lie: "" is the program's own quote folder (its
// Data folder), any other name a quote folder of that name beside it.
struct FolderPair {
  const char* name;
  const char* alpha;
  const char* beta;
};

// The case by its name in failure messages.
void PrintTo(const FolderPair& c, std::ostream* os) { *os << c.name; }

const FolderPair kPairs[] = {{"OwnAndAlternate", "", "quotesB"},
                             {"AlternateAndOwn", "quotesA", ""},
                             {"TwoAlternates", "quotesA", "quotesB"}};

const QString kAlphaNote = QStringLiteral("ALPHA CO PRIVATE NOTE");

class ProgramFormFolders : public RunningProgram, public ::testing::WithParamInterface<FolderPair> {
 protected:
  // The quote folder of that name, with the empty customer tables the program ships.
  QString quoteFolder(const char* name) {
    if (!*name) return QString();
    const QString path = folder.path() + QString::fromLatin1(name) + QLatin1Char('/');
    if (!QDir(path).exists()) {
      EXPECT_TRUE(QDir().mkpath(path));
      const QDir data(folder.dataFolder());
      for (const QString& file : data.entryList({QStringLiteral("CUST*")}, QDir::Files))
        EXPECT_TRUE(QFile::copy(data.filePath(file), path + file)) << file.toStdString();
    }
    return path;
  }
  // (Re)starts the program on the quote folder, as an agent who switched folders would.
  void startIn(const QString& quotes) {
    stop();
    folder.writeWindowsIni(QStringLiteral("QuotePath"), QStringLiteral("UseAltQuotePath"),
                           quotes.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
    folder.writeWindowsIni(QStringLiteral("QuotePath"), QStringLiteral("AlternateQuotePath"), quotes);
    start();
  }
  // The form data file of a quote of the folder: the program folder's for the program's
  // own quote folder, else the quote folder's own.
  QString formFile(const QString& quotes, qint32 id) const {
    return (quotes.isEmpty() ? folder.path() : quotes) + QStringLiteral("formdata/nb/%1.dat").arg(id);
  }
  // A quote for the company, saved; its number.
  qint32 savedQuoteFor(const QString& company) {
    TfrmTessaronDetail& w = quoteWithClasses();
    w.Quote()->Customer().SetCompany(company);
    window().mnuSaveQuote->trigger();
    return w.Quote()->QuoteID();
  }
  // Opens the stored quote through File > Open: the company's.
  void openStored(qint32 id, const QString& company) {
    TfrmTessaronDetail* opened = openStoredQuote(id);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->Quote()->Customer().Company(), company);
  }
  static TFormField& field(QDialog& d, const char* name) {
    TFormField* f = static_cast<TfrmAcord&>(d).Viewer().FindField(QString::fromLatin1(name));
    if (!f) throw std::runtime_error(std::string("the form has no ") + name);
    return *f;
  }
  // Every field's value of the form as shown.
  static QStringList shownValues(QDialog& d) {
    QStringList values;
    for (const TFormField* f : static_cast<TfrmAcord&>(d).Viewer().Model().Fields()) values << f->Value;
    return values;
  }
  // Types the note into the form's remark field and saves the form.
  static void saveWithNote(QDialog& d, const QString& note) {
    static_cast<TfrmAcord&>(d).Viewer().SetValue(field(d, "K3"), note);
    ModalScript::clickButton(d, QStringLiteral("btnOK"));
  }
};

TEST_P(ProgramFormFolders, ASavedFormIsOfferedOnlyToTheQuoteThatSavedIt) {
  const QString alphaFolder = quoteFolder(GetParam().alpha), betaFolder = quoteFolder(GetParam().beta);

  // Beta Co saved in its folder, Alpha Co in its own; each is that folder's quote 1.
  startIn(betaFolder);
  const qint32 beta = savedQuoteFor(QStringLiteral("Beta Co"));
  startIn(alphaFolder);
  const qint32 alpha = savedQuoteFor(QStringLiteral("Alpha Co"));
  ASSERT_EQ(alpha, 1);
  ASSERT_EQ(beta, 1);

  // Alpha's form, filled and saved with the remark.
  modals.answer(QStringLiteral("frmAcord"), [](QDialog& d) { saveWithNote(d, kAlphaNote); });
  window().btnAcordViewer->trigger();
  const QString alphaForm = formFile(alphaFolder, alpha);
  const QByteArray alphaSaved = readBytes(alphaForm);
  ASSERT_TRUE(alphaSaved.contains("K3=" + kAlphaNote.toLatin1())) << alphaForm.toStdString();

  // In Beta's folder, Beta's form: no saved form is offered, nothing of Alpha is shown.
  startIn(betaFolder);
  openStored(beta, QStringLiteral("Beta Co"));
  modals.shown.clear();
  modals.answer(QStringLiteral("frmAcord"), [](QDialog& d) {
    EXPECT_EQ(field(d, "G8").Value, QStringLiteral("Beta Co"));
    const QStringList values = shownValues(d);
    for (const QString& value : values)
      EXPECT_FALSE(value.contains(QStringLiteral("ALPHA"), Qt::CaseInsensitive)) << value.toStdString();
    saveWithNote(d, QStringLiteral("BETA NOTE"));
  });
  window().btnAcordViewer->trigger();
  EXPECT_EQ(modals.shown, QStringList{QStringLiteral("frmAcord")}) << "no \"A form already exists\" question";
  EXPECT_EQ(readBytes(alphaForm), alphaSaved) << "Beta's save leaves Alpha's form as it was";
  const QByteArray betaSaved = readBytes(formFile(betaFolder, beta));
  EXPECT_TRUE(betaSaved.contains("K3=BETA NOTE")) << betaSaved.toStdString();
  EXPECT_TRUE(betaSaved.contains("G8=Beta Co"));
  EXPECT_FALSE(betaSaved.contains("ALPHA")) << "the form data file holds the form's field lines only";

  // Back in Alpha's folder, Alpha's saved form is offered and shown as it was saved.
  startIn(alphaFolder);
  openStored(alpha, QStringLiteral("Alpha Co"));
  modals.shown.clear();
  modals.answer(QStringLiteral("frmAcordOptions"), [](QDialog& d) {
    ModalScript::child<QRadioButton>(d, QStringLiteral("rbSaved"))->click();
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  });
  modals.answer(QStringLiteral("frmAcord"), [](QDialog& d) {
    EXPECT_EQ(field(d, "K3").Value, kAlphaNote);
    EXPECT_EQ(field(d, "G8").Value, QStringLiteral("Alpha Co"));
    ModalScript::clickButton(d, QStringLiteral("btnOK"));
  });
  window().btnAcordViewer->trigger();
  EXPECT_EQ(modals.shown, (QStringList{QStringLiteral("frmAcordOptions"), QStringLiteral("frmAcord")}));
  EXPECT_EQ(readBytes(formFile(betaFolder, beta)), betaSaved) << "Alpha's save leaves Beta's form as it was";
  EXPECT_TRUE(interaction->texts().isEmpty()) << interaction->texts().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(QuoteFolders, ProgramFormFolders, ::testing::ValuesIn(kPairs),
                         [](const ::testing::TestParamInfo<FolderPair>& info) { return std::string(info.param.name); });

}  // namespace
