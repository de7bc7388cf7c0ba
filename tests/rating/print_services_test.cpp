// The recording printer, form and PDF export behave as the services they stand in for.
#include <gtest/gtest.h>

#include "RecordingInteraction.h"
#include "RecordingServices.h"
#include "TempFolder.h"

TEST(RecordingServices, PrinterMeasuresAndBreaksPages) {
  RecordingPrinterOutput printer;
  EXPECT_EQ(printer.InchesToPrinterX(0.75), 450);  // 4800 / 8 * 0.75
  int y = 0;
  printer.NextPrinterLine(2, y, 3);
  EXPECT_EQ(y, 56);  // 2 * (20 + 8)
  // Here y is 5925. One more line would pass the bottom limit, so a page is added and y restarts
  // near the top at 84, or 3 * 28.
  y = 6000 - 48 - 28 + 1;  // one pixel past the last line that fits
  printer.NextPrinterLine(1, y, 3);
  EXPECT_EQ(y, 84);
  EXPECT_EQ(printer.pages, 2);
}

TEST(RecordingServices, MissingDocumentIsReported) {
  // The recorder is not handed to the printer, yet receives its message, so it must exist before
  // the call.
  RecordingInteraction interaction;
  RecordingPrinterOutput printer;
  int y = 0;
  EXPECT_FALSE(printer.PrintTextDocument(QStringLiteral("/nowhere/doc.txt"), 1, y, 0));
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("The document /nowhere/doc.txt does not exist")});
}

TEST(RecordingServices, FormFieldsByKindAndFileRoundTrip) {
  TempFolder temp;
  // The first list names text fields, the second boxes. FindField also selects the field that the
  // following setters act on, and a box stores "X" for the "yes" it is given.
  RecordingAcordForm form({QStringLiteral("Name")}, {QStringLiteral("Box")});
  EXPECT_FALSE(form.FindField(QStringLiteral("Absent")));
  ASSERT_TRUE(form.FindField(QStringLiteral("Box")));
  form.SetFieldValue(QStringLiteral("yes"));
  form.SetFieldReadOnly(true);
  ASSERT_TRUE(form.FindField(QStringLiteral("Name")));
  form.SetFieldValue(QStringLiteral("Acme"));
  EXPECT_EQ(form.fields.value(QStringLiteral("Box")), QStringLiteral("X"));
  EXPECT_TRUE(form.readOnlyFields.contains(QStringLiteral("Box")));

  const QString file = temp.path() + QStringLiteral("form.dat");
  // The names are seen from the form: GetFieldValues writes its values to the file, SetFieldValues
  // reads them back.
  form.GetFieldValues(file);
  RecordingAcordForm other({QStringLiteral("Name")}, {QStringLiteral("Box")});
  other.SetFieldValues(file);
  EXPECT_EQ(other.fields, form.fields);
}

TEST(RecordingServices, PdfExportNeedsAFileName) {
  RecordingPDFExport pdf;
  EXPECT_THROW(pdf.BeginDoc(), EPDFExportError);
  pdf.SetFilename(QStringLiteral("wcquote.pdf"));
  EXPECT_NO_THROW(pdf.BeginDoc());
}
