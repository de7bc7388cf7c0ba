/*
 * Prints plain text on a device canvas, line by line. PrintTextDocument reads and decodes the file
 * and hands each line that fits to PrintLine and each wider one to WrapLine, which cuts it into
 * pieces that go to PrintLine as well. PrintLine lets InterpretLine act on the inline commands and
 * draw, then steps down with NextPrinterLine. The caller's y is passed along by reference, while
 * font and page belong to the device, so line height and bottom limit follow the font set at that
 * moment.
 */
#include "output/print/TextPrinter.h"

#include <QFile>
#include <QRegularExpression>
#include <vector>

#include "foundation/MessageBoxes.h"
#include "foundation/Rounding.h"
#include "output/print/Printer.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

namespace {

// NewPageCommand and CenterCommand are matched exactly as written here; the other commands are
// matched in any case.
const QString NewPageCommand = QStringLiteral("\\NEWPAGE");
const QString CenterCommand = QStringLiteral("\\CENTER");
const QString IndentCommand = QStringLiteral("\\INDENT");
const QString SizeCommand = QStringLiteral("\\SIZE(");
// Lines a page break leaves free at the top of a document's next page.
constexpr int LinesAfterBreak = 5;

QStringList SplitLines(const QString& text) {
  // The pair comes first in the pattern, so CRLF counts as one line end and not as two with an
  // empty line between them.
  static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
  QStringList lines = text.split(lineEnd);
  // A final line end closes the last line; it opens none.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// Words, each with the blank that followed it.
QStringList SplitWords(const QString& line) {
  QStringList words;
  qsizetype start = 0;
  // Joined again, the pieces give the line unchanged: "ab  c" becomes "ab ", " " and "c".
  while (start < line.size()) {
    const qsizetype blank = line.indexOf(QLatin1Char(' '), start);
    const qsizetype end = blank < 0 ? line.size() : blank + 1;
    words << line.mid(start, end - start);
    start = end;
  }
  return words;
}

struct TIndentPiece {
  int Percent = 0;
  QString Text;
};

// The pieces after each "\INDENT": a whole number, "%", then the text. False when one of
// them is not so written (the line then prints as it stands).
bool ParseIndentPieces(const QString& line, std::vector<TIndentPiece>& pieces) {
  // The starts are gathered first because each piece ends where the next command begins:
  // "\INDENT10%Name\INDENT50%Price" gives {10, "Name"} and {50, "Price"}.
  std::vector<qsizetype> starts;
  for (qsizetype at = line.indexOf(IndentCommand, 0, Qt::CaseInsensitive); at >= 0;
       at = line.indexOf(IndentCommand, at + IndentCommand.size(), Qt::CaseInsensitive))
    starts.push_back(at);
  for (size_t i = 0; i < starts.size(); ++i) {
    const qsizetype from = starts[i] + IndentCommand.size();
    const qsizetype to = i + 1 < starts.size() ? starts[i + 1] : line.size();
    const QString piece = line.mid(from, to - from);
    // The first "%" ends the number; a later one belongs to the text.
    const qsizetype percent = piece.indexOf(QLatin1Char('%'));
    if (percent < 0) return false;
    bool ok = false;
    const int number = piece.left(percent).trimmed().toInt(&ok);
    if (!ok) return false;
    pieces.push_back({number, piece.mid(percent + 1)});
  }
  return true;
}

}  // namespace

int TTextPrinter::LineHeight() { return device_.Canvas().TextHeight(QStringLiteral("M")) + 8; }

// A negative font height moves the limit down: page height 1000, Font.Height -40 and line height
// 48 give 1000 - (-20 + 48) = 972.
int TTextPrinter::BottomLimit() {
  return device_.PageHeight() - (device_.Canvas().Font.Height / 2 + LineHeight());
}

void TTextPrinter::NextPrinterLine(int n, int& y, int afterBreak) {
  const int lineHeight = LineHeight();
  y += n * lineHeight;
  if (y > BottomLimit()) {
    device_.NewPage();
    // The line height is measured again here, after the page change, and not taken from
    // lineHeight.
    y = afterBreak * LineHeight();
  }
}

void TTextPrinter::PrintCentered(int y, const QString& text) {
  TCanvas& canvas = device_.Canvas();
  // Text wider than the page gets a negative x and so starts left of the page edge.
  canvas.TextOut((device_.PageWidth() - canvas.TextWidth(text)) / 2, y, text);
}

// The page counts as 8 inches wide: at 2400 pixels, 1.5 inches is 450.
int TTextPrinter::InchesToPrinterX(double inches) const { return RoundHalfAway(device_.PageWidth() / 8.0 * inches); }

void TTextPrinter::SetPrinterNormal() { device_.Canvas().Font.Style = {}; }

void TTextPrinter::SetPrinterBold() { device_.Canvas().Font.Style = TFontStyle::fsBold; }

bool TTextPrinter::PrintTextDocument(const QString& fileName, int leftX, int& y, bool leadingSpace) {
  const QString path = platform::resolveCaseInsensitive(fileName);
  const platform::FileBytes file = platform::readRegularFile(path);
  if (file.Missing) {
    ShowInformation(QStringLiteral("The document ") + platform::shownPath(fileName) + QStringLiteral(" does not exist"));
    return false;
  }
  // Both failures return before y is moved or anything is drawn.
  if (!file.Read) {
    ShowInformation(file.Why);
    return false;
  }
  const QString text = platform::fromWindows1252(file.Bytes);
  if (leadingSpace) NextPrinterLine(LinesAfterBreak, y, LinesAfterBreak);
  // The left margin is kept free on the right too: page width 2400 and leftX 150 leave 2100.
  const int usableWidth = device_.PageWidth() - 2 * leftX;
  for (const QString& line : SplitLines(text)) {
    if (device_.Canvas().TextWidth(line) <= usableWidth)
      PrintLine(line, leftX, y);
    else
      WrapLine(line, leftX, y, usableWidth);
  }
  return true;
}

// Gathers words until the next one would pass usableWidth, then prints what it has. Each piece is
// interpreted by itself, so a command acts on the piece it falls in and not on the rest of the
// line.
void TTextPrinter::WrapLine(const QString& line, int leftX, int& y, int usableWidth) {
  TCanvas& canvas = device_.Canvas();
  QString current;
  for (const QString& word : SplitWords(line)) {
    // An over-wide word on an empty line stays there: no empty line is printed before it.
    if (current.isEmpty() || canvas.TextWidth(current + word) <= usableWidth) {
      current += word;
      continue;
    }
    // This is stricter than BottomLimit when the font height is negative. With page height 1000,
    // Font.Height -40 and text 40 high, y = 965 is within the limit of 972 but past 1000 - 40 =
    // 960, so the page changes first.
    if (device_.PageHeight() - canvas.TextHeight(current) < y) {
      device_.NewPage();
      y = LinesAfterBreak * LineHeight();
    }
    PrintLine(current, leftX, y);
    current = word;
  }
  // A remainder of blanks alone is dropped, as it would print an empty line.
  if (!current.trimmed().isEmpty()) PrintLine(current, leftX, y);
}

void TTextPrinter::PrintLine(const QString& line, int leftX, int& y) {
  InterpretLine(line, leftX, y);
  // InterpretLine has put the font back by now, so the step is one line of the surrounding font,
  // whatever size the line itself used.
  NextPrinterLine(1, y, LinesAfterBreak);
}

void TTextPrinter::InterpretLine(QString line, int leftX, int& y) {
  TCanvas& canvas = device_.Canvas();
  const TFont saved = canvas.Font;
  if (line.contains(NewPageCommand)) {
    device_.NewPage();
    // PrintLine still steps down after this, so the next line lands one line height below the top.
    // Returning here is harmless to the font, which has not been changed yet.
    y = 0;
    return;
  }
  TFontStyles style;
  bool styled = false;
  const std::pair<QString, TFontStyle> styleCommands[] = {{QStringLiteral("\\BOLD"), TFontStyle::fsBold},
                                                          {QStringLiteral("\\ITALIC"), TFontStyle::fsItalic},
                                                          {QStringLiteral("\\UNDERLINE"), TFontStyle::fsUnderline}};
  for (const auto& [command, flag] : styleCommands) {
    const qsizetype at = line.indexOf(command, 0, Qt::CaseInsensitive);
    if (at < 0) continue;
    line.remove(at, command.size());
    style |= flag;
    styled = true;
  }
  // Style and size are set before the text is placed, because centring measures the width in the
  // line's own font and without the command text.
  if (styled) canvas.Font.Style = style;
  const qsizetype size = line.indexOf(SizeCommand, 0, Qt::CaseInsensitive);
  if (size >= 0) {
    // In "\SIZE(14)Title" the command starts at 0 and the bracket closes at 8: two characters from
    // 6 give 14, and removing 9 characters leaves "Title".
    const qsizetype close = line.indexOf(QLatin1Char(')'), size + SizeCommand.size());
    bool ok = false;
    const int points =
        close < 0 ? 0 : line.mid(size + SizeCommand.size(), close - size - SizeCommand.size()).trimmed().toInt(&ok);
    // A size that is not a whole number in parentheses stays in the line as text.
    if (ok) {
      canvas.Font.SetSize(points);
      line.remove(size, close - size + 1);
    }
  }
  std::vector<TIndentPiece> pieces;
  // Centring is tested first, so an indent command on a centred line is printed as text.
  if (line.contains(CenterCommand)) {
    line.remove(CenterCommand);
    PrintCentered(y, line);
  } else if (line.contains(IndentCommand, Qt::CaseInsensitive) && ParseIndentPieces(line, pieces)) {
    for (const TIndentPiece& piece : pieces) {
      const int x = piece.Percent == -1 ? leftX : RoundHalfAway(device_.PageWidth() * 0.01 * piece.Percent);
      canvas.TextOut(x, y, piece.Text);
    }
  } else {
    canvas.TextOut(leftX, y, line);
  }
  // Style and height go back to the caller's values, so commands hold for one line.
  canvas.Font.Style = saved.Style;
  canvas.Font.Height = saved.Height;
}

// A temporary printer object is enough for each call, since it holds just a reference to the
// device; font and page outlast it there.
bool PrintTextDocument(const QString& fileName, int leftX, int& y, bool leadingSpace) {
  return TTextPrinter(Printer()).PrintTextDocument(fileName, leftX, y, leadingSpace);
}
void SetPrinterNormal() { TTextPrinter(Printer()).SetPrinterNormal(); }
void SetPrinterBold() { TTextPrinter(Printer()).SetPrinterBold(); }
void NextPrinterLine(int n, int& y, int afterBreak) { TTextPrinter(Printer()).NextPrinterLine(n, y, afterBreak); }
void PrintCentered(int y, const QString& text) { TTextPrinter(Printer()).PrintCentered(y, text); }
int InchesToPrinterX(double inches) { return TTextPrinter(Printer()).InchesToPrinterX(inches); }
