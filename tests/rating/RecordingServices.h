/*
 * Implements the canvas, printer, form and PDF interfaces in memory, so that a test can run
 * printing code and then read what it did. The printer and the PDF export each own a canvas, and
 * drawn text goes to that canvas's list while page and document steps go to the owner's list. The
 * order between the two lists is therefore not kept. The form works through a current field:
 * FindField chooses it, and the value and read-only setters act on it.
 */
#pragma once
// Recording stand-ins for the printer, the ACORD form window and the PDF export, for
// tests of the quote: every call is kept as a line of text, form fields in a map.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cmath>

#include "foundation/MessageBoxes.h"
#include "platform/Paths.h"
#include "rating/PrintServices.h"

// Text is measured as a fixed grid: every character CharWidth wide, CharHeight high.
class RecordingCanvas final : public IOutputCanvas {
 public:
  void TextOut(int x, int y, const QString& text) override {
    // The text is filled in last, so a "%1" inside it is not taken for a placeholder. Bold text
    // reads "TextOut 10,20 [b]Total".
    calls << QStringLiteral("TextOut %1,%2 %3%4").arg(x).arg(y).arg(bold ? QStringLiteral("[b]") : QString()).arg(text);
  }
  // Five characters measure 50 at the default width, whatever the font name, size or style.
  int TextWidth(const QString& text) const override { return int(text.size()) * CharWidth; }
  int TextHeight(const QString&) const override { return CharHeight; }
  void SetFontName(const QString& name) override { fontName = name; }
  void SetFontSize(int points) override { fontSize = points; }
  void SetFontStyle(bool b, bool i) override {
    bold = b;
    italic = i;
  }

  int CharWidth = 10;
  int CharHeight = 20;
  QString fontName;
  int fontSize = 0;
  bool bold = false;
  bool italic = false;
  QStringList calls;
};

class RecordingPrinterOutput final : public IPrinterOutput {
 public:
  // The page counts as 8 inches wide: 4800 / 8 is 600 units an inch, so 1.5 inches gives 900.
  int InchesToPrinterX(double inches) const override { return int(std::lround(PageWidth / 8.0 * inches)); }
  void NextPrinterLine(int lines, int& y, int linesAfterBreak) override {
    const int lineHeight = canvas.TextHeight(QStringLiteral("M")) + 8;
    y += lines * lineHeight;
    // With the defaults a line is 20 + 8 = 28 high and the limit is 6000 - (20 + 28) = 5952. From
    // 5940 one line reaches 5968, so a page starts and y becomes linesAfterBreak * 28; the
    // overshoot is not carried over.
    if (y > PageHeight - (FontHeight / 2 + lineHeight)) {
      ++pages;
      calls << QStringLiteral("NewPage");
      y = linesAfterBreak * lineHeight;
    }
  }
  void PrintCentered(int linePosition, const QString& text) override {
    calls << QStringLiteral("PrintCentered %1 %2").arg(linePosition).arg(text);
  }
  bool PrintTextDocument(const QString& path, int leftMargin, int& linePosition, int flag) override {
    // A missing document shows a message and returns false, with no call recorded and the line
    // position unchanged.
    if (!QFileInfo::exists(path)) {
      ShowInformation(QStringLiteral("The document ") + path + QStringLiteral(" does not exist"));
      return false;
    }
    calls << QStringLiteral("PrintTextDocument %1 %2 %3 %4").arg(path).arg(leftMargin).arg(linePosition).arg(flag);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
      // A closing newline counts as one more line: "a\nb\n" gives 3, and an empty file gives 1.
      const int lines = int(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')).size());
      // The whole document advances in one step, so it adds at most one page however long it is.
      NextPrinterLine(lines, linePosition, 1);
    }
    return true;
  }
  void SetPrinterBold() override {
    // The canvas style changes too, so text drawn afterwards is recorded with the bold mark.
    canvas.SetFontStyle(true, false);
    calls << QStringLiteral("Bold");
  }
  void SetPrinterNormal() override {
    canvas.SetFontStyle(false, false);
    calls << QStringLiteral("Normal");
  }
  IOutputCanvas& Canvas() override { return canvas; }

  int PageWidth = 4800;
  int PageHeight = 6000;
  int FontHeight = 40;
  int pages = 1;
  RecordingCanvas canvas;
  QStringList calls;
};

class RecordingAcordForm : public IAcordForm {
 public:
  // The fields the form has; check-box fields are named in checkBoxes.
  RecordingAcordForm(const QStringList& fieldNames = {}, const QStringList& checkBoxNames = {}) {
    for (const QString& name : fieldNames) fields.insert(name, QString());
    // Check boxes are added as fields here, so they need not be repeated in fieldNames.
    for (const QString& name : checkBoxNames) {
      fields.insert(name, QString());
      checkBoxes.insert(name);
    }
  }

  bool FindField(const QString& name) override {
    // A miss clears the current field, so a value set after it is dropped instead of landing in
    // the field found before.
    current = fields.contains(name) ? name : QString();
    return !current.isEmpty();
  }
  void SetFieldValue(const QString& text) override {
    if (current.isEmpty()) return;
    // For a check box any text at all, even "N", becomes "X"; empty text clears it.
    fields[current] = checkBoxes.contains(current) ? (text.isEmpty() ? QString() : QStringLiteral("X")) : text;
    printed = false;
  }
  void SetFieldReadOnly(bool readOnly) override {
    if (current.isEmpty()) return;
    if (readOnly)
      readOnlyFields.insert(current);
    else
      readOnlyFields.remove(current);
  }
  void GetFieldValues(const QString& fileName) override {
    const QString path = platform::resolveCaseInsensitive(fileName);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream out(&file);
    // The map is sorted by name as text, so C10 is written before C2.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) out << it.key() << '=' << it.value() << '\n';
  }
  void SetFieldValues(const QString& fileName) override {
    QFile file(platform::resolveCaseInsensitive(fileName));
    if (!file.open(QIODevice::ReadOnly)) return;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
      // The line is split at its first equals sign, so "A=b=c" gives A the value "b=c". Names the
      // form lacks are skipped, and fields not in the file keep their values.
      const qsizetype eq = line.indexOf(QLatin1Char('='));
      if (eq < 0) continue;
      const QString name = line.left(eq);
      if (fields.contains(name)) fields[name] = line.mid(eq + 1).trimmed();
    }
  }
  void LoadForm(const QString& formsFolder, const QString& formName) override {
    // The folder and name are simply joined, so the folder must end with a separator. The fields
    // are left as they were.
    loadedForm = formsFolder + formName;
    printed = false;
  }
  void SetButtonCaptions(const QString& first, const QString& second) override {
    firstCaption = first;
    secondCaption = second;
  }
  void SetEditMode(bool value) override {
    editMode = value;
    // Leaving edit mode overwrites the second caption, so a caption meant to last must be set
    // afterwards.
    if (!value) secondCaption = QStringLiteral("Close");
  }
  void SetMagnification(int percent) override { magnification = percent; }
  int GetMagnification() const override { return magnification; }
  void SetReadOnlysReceiveFocus(bool value) override { readOnlysReceiveFocus = value; }
  void SetReadOnlysGetFormBackground(bool value) override { readOnlysGetFormBackground = value; }
  bool Printed() const override { return printed; }
  TModalResult ShowModal() override {
    // Returns at once with the result the test has put in modalResult, and counts the showing.
    ++shown;
    return modalResult;
  }

  QMap<QString, QString> fields;
  QSet<QString> checkBoxes;
  QSet<QString> readOnlyFields;
  QString current;
  QString loadedForm;
  QString firstCaption;
  QString secondCaption;
  bool editMode = false;
  int magnification = 100;
  bool readOnlysReceiveFocus = true;
  bool readOnlysGetFormBackground = false;
  bool printed = false;
  int shown = 0;
  TModalResult modalResult = TModalResult::mrOk;  // what the agent "presses"
};

class RecordingPDFExport final : public IPDFExport {
 public:
  QString Filename() const override { return fileName; }
  void SetFilename(const QString& name) override { fileName = name; }
  void BeginDoc() override {
    // Both failures throw before the call is recorded, and the missing file name is checked ahead
    // of the engine failure.
    if (fileName.isEmpty()) throw EPDFExportError(QStringLiteral("No filename or InMemoryMode was specified!"));
    if (failEngine) throw EPDFExportError(QStringLiteral("Initialization of PDF Engine failed"));
    calls << QStringLiteral("BeginDoc");
  }
  void StartPage(int width, int height, int xResolution, int yResolution, int rotation) override {
    calls << QStringLiteral("StartPage %1 %2 %3 %4 %5").arg(width).arg(height).arg(xResolution).arg(yResolution).arg(rotation);
  }
  IOutputCanvas& GetCanvas() override { return canvas; }
  void EndPage() override { calls << QStringLiteral("EndPage"); }
  void EndDoc() override { calls << QStringLiteral("EndDoc"); }

  QString fileName;
  bool failEngine = false;
  RecordingCanvas canvas;
  QStringList calls;
};
