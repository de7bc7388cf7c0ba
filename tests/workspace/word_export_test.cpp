// The Massachusetts application document filled through the word-processor stand-in: a
// copy in the user's documents folder, its fields set in their format, shown through the
// shell (recorded here), the template never written.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include "../controls/WidgetTestApp.h"
#include "FileBytes.h"
#include "ModalScript.h"
#include "NoDesktopOpener.h"
#include "QStringPrinter.h"
#include "RecordingInteraction.h"
#include "WorkspaceFolder.h"
#include "foundation/DateTime.h"
#include "foundation/Shell.h"
#include "output/wordproc/DocxFormFields.h"
#include "rating/QuoteFormSession.h"
#include "rating/QuoteRunner.h"
#include "rating/TessaronQuote.h"
#include "workspace/WordExport.h"
#include "workspace/ui/frmWordExport.h"

namespace {

// Every part of a package by name, uncompressed, in package order.
std::vector<std::pair<QString, QByteArray>> parts(const QString& file) {
  std::vector<std::pair<QString, QByteArray>> out;
  QuaZip zip(file);
  // A package that cannot be opened gives an empty list rather than a test failure, and mainPart
  // then returns empty bytes.
  if (!zip.open(QuaZip::mdUnzip)) return out;
  for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
    // QuaZipFile reads the entry the archive currently stands on. It is declared inside the loop
    // so that it is closed before goToNextFile moves on.
    QuaZipFile part(&zip);
    part.open(QIODevice::ReadOnly);
    out.emplace_back(zip.getCurrentFileName(), part.readAll());
  }
  return out;
}

// Gives the bytes of word/document.xml, the part that holds the form fields, or empty bytes when
// the package has no such part.
QByteArray mainPart(const QString& file) {
  for (const auto& [name, bytes] : parts(file))
    if (name == "word/document.xml") return bytes;
  return {};
}

// Every test gets a new fixture and with it a new program folder, so the numbering of the copies
// starts again at 1. Messages, dialog answers and opened files are all recorded, and the tests
// compare them with what the export should have caused.
class WordExport : public ::testing::Test, WithWidgetTestApp {
 protected:
  void SetUp() override {
    SetShellOpener([this](const QString& file, const QString&, const QString&, int) {
      opened << file;
      // FillsTheApplication expects no message at all, so it relies on this result being taken as
      // a successful opening.
      return 42;
    });
  }
  // The recording opener captures this fixture, so it has to be taken out before the fixture is
  // destroyed.
  void TearDown() override { SetShellOpener({}); }

  QString templateFile() const { return folder.path() + "docs/MAApp07.DOCX"; }
  // Sorted by name so that the expected lists have a fixed order. A documents folder that does not
  // exist gives an empty list.
  QStringList copies() const {
    return QDir(folder.path() + "home/documents").entryList({"*.docx"}, QDir::Files, QDir::Name);
  }
  // Makes one item per number: 7 becomes the field F7 with the text "value 7". Numbers the
  // template has no field for are used to test the missing ones.
  static std::vector<TWordExportItem> fields(std::initializer_list<int> numbers) {
    std::vector<TWordExportItem> items;
    for (int n : numbers) items.push_back({QStringLiteral("F%1").arg(n), QStringLiteral("value %1").arg(n)});
    return items;
  }

  RecordingInteraction interaction;
  ModalScript modals;
  WorkspaceFolder folder;
  QStringList opened;
};

// Runs the whole path: a quote is rated, its application data turned into export items, the
// dialog's button starts the export, and the resulting package is compared with the template part
// by part.
TEST_F(WordExport, FillsTheApplication) {
  TQuoteRequest request;
  request.DataFolder = folder.dataFolder();
  request.State = "MA";
  request.EffectiveDate = EncodeDate(2026, 8, 1);
  request.Payrolls = {ParseClassAmount("5403=250000"), ParseClassAmount("8810=120000")};
  request.Inputs = {{"lstPartTwo", "500/500/500"}, {"txtExpMod", "0.90"}, {"txtConstCredit", "5"}, {"lstMedical", "1000"},
                    {"txtARAP", "1.05"}, {"txtLossMgmt", "3"}, {"txtFees", "150"}};
  TQuoteSession session(request);
  // The inputs have to be applied before Rate, since the premium checked below is the one they
  // lead to.
  for (const auto& [name, value] : request.Inputs) session.ApplyInput(name, value);
  ASSERT_TRUE(session.Rate());
  TTessaronQuote& quote = session.Quote();
  // Pins the quote before anything is exported, so a change in rating stops the test here and is
  // not mistaken for a fault in the document.
  ASSERT_EQ(quote.Amounts().TotalPremium, 12332);
  quote.Customer().SetCompany("Harbor Bakery");
  // Read before the export for the comparison at the end. An empty read is ruled out because two
  // empty results would compare equal.
  const QByteArray original = readBytes(templateFile());
  ASSERT_FALSE(original.isEmpty());

  // The answer has to be scripted before Execute, which shows the dialog and returns only after it
  // is closed.
  modals.click("frmWordExport", "btnProcess");
  TfrmWordExport::Execute(nullptr, templateFile(), WordExportItems(quote.FormSession().BuildMAApplicationData(3)));
  EXPECT_TRUE(interaction.texts().isEmpty()) << interaction.texts().join("|").toStdString();

  ASSERT_EQ(copies(), QStringList({"MAApp07-1.docx"}));
  const QString copy = folder.path() + "home/documents/MAApp07-1.docx";
  EXPECT_EQ(opened, QStringList({copy}));
  const QString xml = QString::fromUtf8(mainPart(copy));
  // The whole run is matched, not just the name, to show that the formatting of the field's result
  // is kept around the new text.
  EXPECT_TRUE(xml.contains(R"(<w:r><w:rPr><w:noProof/></w:rPr><w:t xml:space="preserve">Harbor Bakery</w:t></w:r>)"));
  // The first class row: description, code, employees, payroll, rate and premium.
  EXPECT_TRUE(xml.contains(R"(<w:t xml:space="preserve">5403</w:t>)"));
  EXPECT_TRUE(xml.contains(R"(<w:t xml:space="preserve">250000</w:t>)"));
  // Filling replaces only the results. The fields themselves stay, so the copy lists the same
  // names in the same order as the template.
  EXPECT_EQ(DocxFormFieldNames(mainPart(copy)), DocxFormFieldNames(mainPart(templateFile())));

  // Every other part is the template's, in its order; the template is untouched.
  auto filled = parts(copy);
  auto source = parts(templateFile());
  // The loop indexes both lists with one counter, so unequal lengths have to stop the test first.
  ASSERT_EQ(filled.size(), source.size());
  for (size_t i = 0; i < source.size(); ++i) {
    EXPECT_EQ(filled[i].first, source[i].first);
    // The main part is the one that is meant to differ, so only its name and position are
    // compared.
    if (source[i].first != "word/document.xml") {
      EXPECT_EQ(filled[i].second, source[i].second) << source[i].first.toStdString();
    }
  }
  EXPECT_EQ(readBytes(templateFile()), original);
}

// Drives TWordExport directly, without the dialog. Ten items are announced as 0 of 10 to 9 of 10,
// so the last status never reads 10 of 10. With no items the processing lines are missing, but the
// document is still copied and shown.
TEST_F(WordExport, StatusesCountTheFieldsFromZero) {
  const struct {
    std::vector<TWordExportItem> items;
    QStringList statuses;
  } cases[] = {
      {fields({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
       QStringList({"Starting the word processor...", "Opening Document...", "Processing Field 0 of 10",
                    "Processing Field 1 of 10", "Processing Field 2 of 10", "Processing Field 3 of 10",
                    "Processing Field 4 of 10", "Processing Field 5 of 10", "Processing Field 6 of 10",
                    "Processing Field 7 of 10", "Processing Field 8 of 10", "Processing Field 9 of 10",
                    "Showing the document..."})},
      {{}, QStringList({"Starting the word processor...", "Opening Document...", "Showing the document..."})},
  };
  for (const auto& c : cases) {
    QStringList statuses;
    TWordExport run;
    run.Status = [&](const QString& text) { statuses << text; };
    run.Run(templateFile(), c.items);
    EXPECT_EQ(statuses, c.statuses);
  }
  // Each export makes a copy of its own.
  EXPECT_EQ(copies(), QStringList({"MAApp07-1.docx", "MAApp07-2.docx"}));
  EXPECT_EQ(opened.size(), 2);
}

// The known field stands between two unknown ones, which shows that a missing field does not stop
// the ones after it. The missing names come in one message, in the order of the items, and the
// document is opened all the same.
TEST_F(WordExport, SkipsAndNamesTheFieldsTheDocumentLacks) {
  modals.click("frmWordExport", "btnProcess");
  TfrmWordExport::Execute(nullptr, templateFile(), fields({999, 1, 1000}));
  EXPECT_EQ(interaction.texts(), QStringList({"The document has no field named: F999, F1000"}));
  // The next line takes the first opened file, so there has to be one.
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(QString::fromUtf8(mainPart(opened[0])).contains(">value 1</w:t>"));
}

// The recording opener from SetUp is not in effect while noOpener lives. A failed opening does not
// undo the export: the filled copy stays in the documents folder, and the message gives its full
// path so the user can find it.
TEST_F(WordExport, WithoutADesktopOpenerTheFilledDocumentIsNamed) {
  NoDesktopOpener noOpener;
  modals.click("frmWordExport", "btnProcess");
  TfrmWordExport::Execute(nullptr, templateFile(), fields({1}));
  ASSERT_EQ(copies().size(), 1);
  const QString filled = folder.path() + "home/documents/" + copies()[0];
  EXPECT_EQ(interaction.texts(), QStringList({"Unable to open " + filled +
                                              ": no program is set to open this kind of file on this computer. Open "
                                              "the file by hand."}));
}

// Two refusals in one test: cancelling says nothing, while the .doc file is turned down with one
// message after the process button is clicked. Neither creates the documents folder, so the
// refusal comes before any file work.
TEST_F(WordExport, CancelAndADocFileStartNothing) {
  modals.click("frmWordExport", "btnCancel");
  TfrmWordExport::Execute(nullptr, templateFile(), fields({1}));
  const QString doc = folder.path() + "docs/MAApp03.DOC";
  modals.click("frmWordExport", "btnProcess");
  TfrmWordExport::Execute(nullptr, doc, fields({1}));
  EXPECT_EQ(interaction.texts(),
            QStringList({"The application document " + doc +
                         " is a .doc file, which this program cannot fill; only .docx documents can be filled."}));
  EXPECT_FALSE(QFileInfo::exists(folder.path() + "home/documents"));
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(WordExport, ReplacesEachResultInItsFormat) {
  // Builds one form field as a word processor stores it: a begin mark carrying the name, the
  // instruction, a separator in an italic run, the result runs passed in, and an end mark. The
  // italic on the separator matters for a field whose result is empty.
  const auto field = [](const char* name, const char* result) {
    return QByteArray(R"(<w:r><w:fldChar w:fldCharType="begin"><w:ffData><w:name w:val=")") + name +
           R"("/><w:textInput/></w:ffData></w:fldChar></w:r><w:r><w:instrText> FORMTEXT </w:instrText></w:r>)"
           R"(<w:r><w:rPr><w:i/></w:rPr><w:fldChar w:fldCharType="separate"/></w:r>)" +
           result + R"(<w:r><w:fldChar w:fldCharType="end"/></w:r>)";
  };
  // The declaration, the line break and the escaped attribute must come out byte for byte, so a
  // plain parse and rewrite that changes any of them would fail.
  const QByteArray head = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                          "\n"
                          R"(<w:document xmlns:w="urn:w"><w:p a="x &amp; &quot;y&quot;">)";
  // A has a result split over two runs, B has none, and C is not among the values to be filled.
  const QByteArray xml = head + field("A", R"(<w:r><w:rPr><w:b/></w:rPr><w:t>old</w:t></w:r><w:r><w:t>er</w:t></w:r>)") +
                         field("B", "") + field("C", R"(<w:r><w:t>R&amp;D &lt;kept&gt;</w:t></w:r>)") + "</w:p></w:document>";
  const QByteArray out = FillDocxFormFields(xml, {{"A", "a < b & c"}, {"B", "  two  "}});
  // A becomes a single run with the bold of its first old run and its special characters escaped.
  // B has no old run to copy, so its new run takes the italic of the separator, and its outer
  // spaces are kept by xml:space. C stays exactly as it was.
  const QByteArray expected =
      head + field("A", R"(<w:r><w:rPr><w:b/></w:rPr><w:t xml:space="preserve">a &lt; b &amp; c</w:t></w:r>)") +
      field("B", R"(<w:r><w:rPr><w:i/></w:rPr><w:t xml:space="preserve">  two  </w:t></w:r>)") +
      field("C", R"(<w:r><w:t>R&amp;D &lt;kept&gt;</w:t></w:r>)") + "</w:p></w:document>";
  EXPECT_EQ(out.toStdString(), expected.toStdString());
  EXPECT_EQ(DocxFormFieldNames(xml), QStringList({"A", "B", "C"}));
  // Badly nested XML is refused with an exception even when there is nothing to fill.
  EXPECT_THROW(FillDocxFormFields("<w:document><w:p></w:document>", {}), EDocxError);
}

}  // namespace
