/*
 * Draws report pages on a canvas, turning places in inches into pixels. BeginDoc takes the canvas
 * from the device, measures the sheet and clears the page state; EndDoc and Abort let the canvas
 * go, and drawing without one does nothing. The text calls work out a horizontal pixel and go
 * through DrawText, which settles the vertical place, starts a new page when needed and moves the
 * current line. Headers, footers, title and their boxes are stored when set and drawn when a page
 * is finished. Line heights come from cached metrics, so a font change must refresh them.
 */
#include "output/print/OutputCanvas.h"

#include <cmath>

namespace {

// The title pattern takes the page number for "%d" and a percent sign for "%%"; any
// other "%" stays as written (a stray one must not read past the arguments).
QString FormatTitle(const QString& pattern, int page) {
  QString text;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    // For page 3, "Page %d, 100%%" gives "Page 3, 100%". A "%" at the very end has no partner and
    // is copied as it stands.
    if (pattern[i] == QLatin1Char('%') && i + 1 < pattern.size()) {
      if (pattern[i + 1] == QLatin1Char('d')) {
        text += QString::number(page);
        ++i;
        continue;
      }
      if (pattern[i + 1] == QLatin1Char('%')) {
        text += QLatin1Char('%');
        ++i;
        continue;
      }
    }
    text += pattern[i];
  }
  return text;
}

// The code -1 arrives as a double, so a band around it is tested; -2 lies outside and means the
// current line.
bool IsNextLineCode(double y) { return y > -1.5 && y < -0.5; }

}  // namespace

// The device must be started before its canvas is asked for, and the canvas must be there before
// MeasureDevice reads its text metrics. Columns, text area and saved font are not reset here.
void TTVKOutputCanvas::BeginDoc() {
  DeviceBeginDoc();
  canvas_ = &AcquireCanvas();
  MeasureDevice();
  title_ = TPageLine();
  // MeasureDevice can only widen margins; this plain assignment drops those left from an earlier
  // document.
  margins_ = {offset_.y(), bottomEdge_, offset_.x(), rightEdge_};
  headers_.fill(TPageLine());
  footers_.fill(TPageLine());
  headerBox_ = TPageBox();
  footerBox_ = TPageBox();
  fontStack_.clear();
  indent_ = 0;
  currentY_ = 0;
}

void TTVKOutputCanvas::EndDoc() {
  if (canvas_) {
    // No NewPage follows the last page, so its header, footer and title are drawn here, while the
    // page is still open.
    PrintHeader();
    PrintFooter();
    PrintTitle();
    canvas_->Brush = TBrush();
  }
  canvas_ = nullptr;
  DeviceEndDoc();
}

void TTVKOutputCanvas::Abort() {
  canvas_ = nullptr;
  DeviceAbort();
}

void TTVKOutputCanvas::MeasureDevice() {
  metrics_ = canvas_ ? canvas_->TextMetrics() : TTextMetric();
  ppiX_ = PixelsPerInchX();
  ppiY_ = PixelsPerInchY();
  offset_ = DevicePrintingOffset();
  physicalSize_ = DevicePhysicalSize();
  pageWidthInches_ = ppiX_ > 0 ? double(physicalSize_.width()) / ppiX_ : 0;
  pageHeightInches_ = ppiY_ > 0 ? double(physicalSize_.height()) / ppiY_ : 0;
  // What remains of the sheet beyond the printable area: 2550 wide, offset 75 and 2400 printable
  // leave 75 on the right.
  rightEdge_ = physicalSize_.width() - offset_.x() - DeviceHorzRes();
  bottomEdge_ = physicalSize_.height() - offset_.y() - DeviceVertRes();
  margins_.Top = qMax(margins_.Top, offset_.y());
  margins_.Bottom = qMax(margins_.Bottom, bottomEdge_);
  margins_.Left = qMax(margins_.Left, offset_.x());
  margins_.Right = qMax(margins_.Right, rightEdge_);
}

// LineHeight reads only this cache; a font changed on the canvas without this call keeps the old
// line spacing.
void TTVKOutputCanvas::RefreshMetrics() { metrics_ = canvas_ ? canvas_->TextMetrics() : TTextMetric(); }

void TTVKOutputCanvas::SetMargins(double top, double bottom, double left, double right) {
  const double leftEdge = ppiX_ > 0 ? double(offset_.x()) / ppiX_ : 0;
  const double rightEdge = ppiX_ > 0 ? double(rightEdge_) / ppiX_ : 0;
  const double topEdge = ppiY_ > 0 ? double(offset_.y()) / ppiY_ : 0;
  const double bottomEdge = ppiY_ > 0 ? double(bottomEdge_) / ppiY_ : 0;
  // Two margins that together use up the sheet are both replaced by the device's edges, as 5 and 4
  // inches would be on a sheet 8.5 wide.
  if (left + right >= pageWidthInches_) {
    left = leftEdge;
    right = rightEdge;
  }
  if (top + bottom >= pageHeightInches_) {
    top = topEdge;
    bottom = bottomEdge;
  }
  if (left < 0) left = leftEdge;
  if (right < 0) right = rightEdge;
  if (top < 0) top = topEdge;
  if (bottom < 0) bottom = bottomEdge;
  // Whatever was asked for, a margin never reaches into the strip the device cannot print.
  margins_.Left = qMax(XToPixels(left), offset_.x());
  margins_.Right = qMax(XToPixels(right), rightEdge_);
  margins_.Top = qMax(YToPixels(top), offset_.y());
  margins_.Bottom = qMax(YToPixels(bottom), bottomEdge_);
}

// --- fonts

TTVKOutputCanvas::TFontRecord TTVKOutputCanvas::CurrentFont() const {
  if (!canvas_) return {};
  // The size is kept in whole points: 10 points at 96 per inch give a Height of -13, which Size
  // turns back into 10. Colour is not part of the record.
  return {canvas_->Font.Name, canvas_->Font.Size(), canvas_->Font.Style};
}

void TTVKOutputCanvas::ApplyFont(const TFontRecord& font) { SetFont(font.Name, font.Size, font.Style); }

void TTVKOutputCanvas::SetFont(const QString& name, int size, TFontStyles style) {
  if (!canvas_) return;
  canvas_->Font.Name = name;
  canvas_->Font.SetSize(size);
  canvas_->Font.Style = style;
  RefreshMetrics();
}

void TTVKOutputCanvas::SetFontName(const QString& name) {
  if (!canvas_) return;
  canvas_->Font.Name = name;
  RefreshMetrics();
}

void TTVKOutputCanvas::SetFontSize(int size) {
  if (!canvas_) return;
  canvas_->Font.SetSize(size);
  RefreshMetrics();
}

void TTVKOutputCanvas::SetFontStyle(TFontStyles style) {
  if (!canvas_) return;
  canvas_->Font.Style = style;
  RefreshMetrics();
}

void TTVKOutputCanvas::SetSavedFont(const QString& name, int size, TFontStyles style) {
  savedFont_ = {name, size, style};
  UseSavedFont();
}

void TTVKOutputCanvas::UseSavedFont() { ApplyFont(savedFont_); }

// Pushes an empty record when there is no canvas, so that each PopFont still finds its partner.
void TTVKOutputCanvas::PushFont() { fontStack_.push_back(CurrentFont()); }

void TTVKOutputCanvas::PopFont() {
  if (fontStack_.empty()) return;
  ApplyFont(fontStack_.back());
  fontStack_.pop_back();
}

QString TTVKOutputCanvas::GetFontName() { return CurrentFont().Name; }
int TTVKOutputCanvas::GetFontSize() { return CurrentFont().Size; }
TFontStyles TTVKOutputCanvas::GetFontStyle() { return CurrentFont().Style; }

// --- text

void TTVKOutputCanvas::DrawText(int pixelX, const QString& text, double y) {
  if (!canvas_) return;
  int pixelY;
  // The small tolerance lets a y just below zero from rounding count as the top of the sheet and
  // not as a code.
  if (y > -0.01) {
    pixelY = qMax(YToPixels(y), offset_.y());
    // A place beyond the sheet is pulled back to the lower edge of the printable area.
    if (pixelY > physicalSize_.height()) pixelY = physicalSize_.height() - bottomEdge_;
    // An unmoved y is kept exactly, so pixel rounding does not add up over the lines; a moved one
    // is worked back from its pixel.
    currentY_ = pixelY == YToPixels(y) ? y : double(pixelY) / ppiY_;
  } else if (IsNextLineCode(y)) {
    // Tested before the step down: with the bottom at 10 and lines of 0.25, a current line at 9.5
    // goes on to 9.75, while one at 9.75 starts a new page. NewPage leaves the current line one
    // line above the text area, so the step below lands on its top.
    if (autoPage_ && currentY_ + LineHeightInches() >= textBottom_) NewPage();
    currentY_ += LineHeightInches();
    pixelY = YToPixels(currentY_);
  } else {
    pixelY = YToPixels(currentY_);
  }
  // Pixels so far count from the sheet's corner, but the canvas begins at the printable area,
  // hence the offset.
  canvas_->TextOut(pixelX - offset_.x(), pixelY - offset_.y(), text);
}

void TTVKOutputCanvas::TextOut(const QString& text, double x, double y) {
  int pixelX = x >= 0 ? XToPixels(x) : margins_.Left;
  pixelX = qMax(pixelX, offset_.x());
  // Added after the left limit is applied, and also when x stands for the left margin.
  if (indent_ != 0) pixelX += XToPixels(indent_);
  DrawText(pixelX, text, y);
}

void TTVKOutputCanvas::TextRight(const QString& text, double y) {
  DrawText(physicalSize_.width() - margins_.Right - TextWidth(text), text, y);
}

void TTVKOutputCanvas::TextCentered(const QString& text, double y) {
  // Centres in the printable area and not between the margins: with offset 75 and 2400 printable,
  // a text 400 wide starts at 75 + 1000 = 1075.
  const int printable = physicalSize_.width() - offset_.x() - rightEdge_;
  DrawText(offset_.x() + (printable - TextWidth(text)) / 2, text, y);
}

void TTVKOutputCanvas::TextColumnRight(int column, const QString& text, double y) {
  // Columns count from 1; an invalid number draws nothing and leaves the current line alone.
  if (!ValidColumn(column)) return;
  const auto& [start, width] = columns_[column - 1];
  DrawText(XToPixels(start + width) - TextWidth(text), text, y);
}

void TTVKOutputCanvas::TextColumnCentered(int column, const QString& text, double y) {
  if (!ValidColumn(column)) return;
  const auto& [start, width] = columns_[column - 1];
  DrawText(XToPixels(start) + (XToPixels(width) - TextWidth(text)) / 2, text, y);
}

void TTVKOutputCanvas::TextAtColumn(int column, const QString& text, double y) {
  if (!ValidColumn(column)) return;
  // Goes through TextOut, so the indent shifts column text too, unlike the right-aligned and
  // centred forms.
  TextOut(text, columns_[column - 1].first, y);
}

int TTVKOutputCanvas::TextWidth(const QString& text) { return canvas_ ? canvas_->TextWidth(text) : 0; }

// --- lines and boxes

void TTVKOutputCanvas::Line(int penWidth, double x1, double y1, double x2, double y2) {
  if (!canvas_) return;
  // The width is put back afterwards, so a line does not change the pen set with SetPenWidth. The
  // current line does not move either.
  const int saved = canvas_->Pen.Width;
  canvas_->Pen.Width = penWidth;
  canvas_->MoveTo(XToPixels(x1) - offset_.x(), YToPixels(y1) - offset_.y());
  canvas_->LineTo(XToPixels(x2) - offset_.x(), YToPixels(y2) - offset_.y());
  canvas_->Pen.Width = saved;
}

void TTVKOutputCanvas::SetPenWidth(int width) {
  if (canvas_) canvas_->Pen.Width = width;
}

int TTVKOutputCanvas::GetPenWidth() { return canvas_ ? canvas_->Pen.Width : 0; }

void TTVKOutputCanvas::ShadedBox(int penWidth, int grey, double left, double top, double right, double bottom) {
  if (!canvas_) return;
  const TPen savedPen = canvas_->Pen;
  const TBrush savedBrush = canvas_->Brush;
  canvas_->Pen.Width = penWidth;
  canvas_->Brush = {QColor(grey, grey, grey), TBrushStyle::bsSolid};
  canvas_->Rectangle(XToPixels(left) - offset_.x(), YToPixels(top) - offset_.y(), XToPixels(right) - offset_.x(),
                     YToPixels(bottom) - offset_.y());
  canvas_->Pen = savedPen;
  canvas_->Brush = savedBrush;
}

// Filled with white, not left open: a box covers what was drawn under it, so it must come before
// its text.
void TTVKOutputCanvas::Box(int penWidth, double left, double top, double right, double bottom) {
  ShadedBox(penWidth, 255, left, top, right, bottom);
}

void TTVKOutputCanvas::HorizontalRule(double y) {
  // The right end divides by this resolution, so an unmeasured device draws no rule.
  if (ppiX_ <= 0) return;
  Line(5, LeftMargin(), y, double(physicalSize_.width() - margins_.Right) / ppiX_, y);
}

// --- headers, footers and the title

void TTVKOutputCanvas::SetHeaderLine(int line, const QString& text, double y, int alignment, const QString& fontName,
                                     int fontSize, TFontStyles fontStyle) {
  // Numbers out of range are ignored. A line set in the middle of a page already shows on that
  // page, since headers are drawn when it is finished.
  if (line < 1 || line > MaxHeaderLines) return;
  headers_[line - 1] = {text, y, alignment, {fontName, fontSize, fontStyle}};
}

void TTVKOutputCanvas::SetFooterLine(int line, const QString& text, double y, int alignment, const QString& fontName,
                                     int fontSize, TFontStyles fontStyle) {
  if (line < 1 || line > MaxHeaderLines) return;
  footers_[line - 1] = {text, y, alignment, {fontName, fontSize, fontStyle}};
}

void TTVKOutputCanvas::SetTitle(const QString& pattern, double y, int alignment, const QString& fontName,
                                int fontSize, TFontStyles fontStyle) {
  // The pattern is stored unformatted, because the page number differs from page to page.
  title_ = {pattern, y, alignment, {fontName, fontSize, fontStyle}};
}

void TTVKOutputCanvas::SetHeaderBox(bool inUse, int penWidth, double left, double top, double right, double bottom,
                                    int shade) {
  headerBox_ = {inUse, penWidth, shade, left, top, right, bottom};
}

void TTVKOutputCanvas::SetFooterBox(bool inUse, int penWidth, double left, double top, double right, double bottom,
                                    int shade) {
  footerBox_ = {inUse, penWidth, shade, left, top, right, bottom};
}

// Leaves its font set; PrintPageLines restores the body's font once all lines are drawn.
void TTVKOutputCanvas::PrintPageLine(const TPageLine& line) {
  ApplyFont(line.Font);
  switch (line.Alignment) {
    case 1:
      TextCentered(line.Text, line.Y);
      break;
    case 2:
      TextRight(line.Text, line.Y);
      break;
    default:
      TextOut(line.Text, -1, line.Y);
      break;
  }
}

void TTVKOutputCanvas::PrintBox(const TPageBox& box) {
  if (!box.InUse) return;
  // A shade of 0 means no shading and gives a white box, not a black one.
  if (box.Shade != 0)
    ShadedBox(box.PenWidth, box.Shade, box.Left, box.Top, box.Right, box.Bottom);
  else
    Box(box.PenWidth, box.Left, box.Top, box.Right, box.Bottom);
}

void TTVKOutputCanvas::PrintPageLines(const std::array<TPageLine, MaxHeaderLines>& lines, const TPageBox& box) {
  if (!canvas_) return;
  // Page lines stand at their own places: the body's line stays where it was.
  const double savedY = currentY_;
  PushFont();
  // The box is filled, so it goes first and the lines are written over it.
  PrintBox(box);
  for (const TPageLine& line : lines)
    if (!line.Text.isEmpty()) PrintPageLine(line);
  PopFont();
  currentY_ = savedY;
}

void TTVKOutputCanvas::PrintHeader() { PrintPageLines(headers_, headerBox_); }

void TTVKOutputCanvas::PrintFooter() {
  // A footer line placed by the next-line code may pass the bottom of the text area. With
  // auto-page on it would call NewPage, which prints the footer again.
  const bool savedAutoPage = autoPage_;
  autoPage_ = false;
  PrintPageLines(footers_, footerBox_);
  autoPage_ = savedAutoPage;
}

void TTVKOutputCanvas::PrintTitle() {
  if (!canvas_ || title_.Text.isEmpty()) return;
  // Works on a copy, so that the "%d" is still there for the next page.
  TPageLine line = title_;
  line.Text = FormatTitle(title_.Text, PageNumber());
  std::array<TPageLine, MaxHeaderLines> lines;
  lines[0] = line;
  PrintPageLines(lines, TPageBox());
}

// --- pages and lines

void TTVKOutputCanvas::NewPage() {
  // All of this belongs to the page being finished and must come before DeviceNewPage, which also
  // lets the title show that page's number.
  PrintHeader();
  PrintFooter();
  PrintTitle();
  if (canvas_) canvas_->Brush = TBrush();
  // One line above the text area, so that the next-line code writes at its top. The height is that
  // of the font current now; a different size chosen afterwards shifts the first line.
  currentY_ = textTop_ - LineHeightInches();
  DeviceNewPage();
}

int TTVKOutputCanvas::LineHeight() { return metrics_.Height + metrics_.ExternalLeading; }

double TTVKOutputCanvas::LineHeightInches() { return ppiY_ > 0 ? double(LineHeight()) / ppiY_ : 0; }

int TTVKOutputCanvas::LinesLeft() {
  const int lineHeight = LineHeight();
  if (lineHeight <= 0) return 0;
  // Worked out from the sheet and margins, not from the current line: 3300 high with margins of
  // 150 and lines of 50 gives 60.
  return (physicalSize_.height() - margins_.Top - margins_.Bottom) / lineHeight;
}

QSize TTVKOutputCanvas::GetPrintableSize() {
  return {physicalSize_.width() - margins_.Left - margins_.Right,
          physicalSize_.height() - margins_.Top - margins_.Bottom};
}

int TTVKOutputCanvas::CharsPerLine() {
  // One "B" stands for all characters, so with a proportional font the result is an estimate.
  const int width = TextWidth(QStringLiteral("B"));
  if (width <= 0) return 0;
  return GetPrintableSize().width() / width;
}

void TTVKOutputCanvas::SetTextArea(double top, double bottom) {
  textTop_ = top;
  textBottom_ = bottom;
  // Uses the current font's line height, so the body font should be chosen before the text area is
  // set.
  currentY_ = top - LineHeightInches();
}

void TTVKOutputCanvas::SetColumn(int column, double start, double width) {
  if (ValidColumn(column)) columns_[column - 1] = {start, width};
}

int TTVKOutputCanvas::LinesBetween(double y1, double y2) {
  const double lineHeight = LineHeightInches();
  // The cast drops a part line: 1.1 inches at 0.25 a line gives 4.
  return lineHeight > 0 ? int((y2 - y1) / lineHeight) : 0;
}

int TTVKOutputCanvas::LinesOnPage() { return LinesBetween(textTop_, textBottom_); }

void TTVKOutputCanvas::SkipLines(int count) {
  for (int i = 0; i < count; ++i) NextLine();
}

int TTVKOutputCanvas::LinesLeftBelowY() {
  const double lineHeight = LineHeightInches();
  if (lineHeight <= 0) return 0;
  // Line k below y fits while y + k lines stays above the bottom (auto-page's rule).
  const int lines = int(std::ceil((textBottom_ - currentY_) / lineHeight - 1e-9)) - 1;
  return qMax(0, lines);
}

void TTVKOutputCanvas::KeepLines(int count, bool continuation, bool force) {
  // The first notice uses the current-line code and so cannot start a page itself; the second
  // takes the first line of the new text area.
  if (!force && LinesLeftBelowY() >= count) return;
  if (continuation) TextOut(QStringLiteral("Continued to next page..."), -1, -2);
  NewPage();
  if (continuation) TextOut(QStringLiteral("Continued from previous page..."), -1, -1);
}

double TTVKOutputCanvas::TopMargin() { return ppiY_ > 0 ? double(margins_.Top) / ppiY_ : 0; }
double TTVKOutputCanvas::BottomMargin() { return ppiY_ > 0 ? double(margins_.Bottom) / ppiY_ : 0; }
double TTVKOutputCanvas::LeftMargin() { return ppiX_ > 0 ? double(margins_.Left) / ppiX_ : 0; }
double TTVKOutputCanvas::RightMargin() { return ppiX_ > 0 ? double(margins_.Right) / ppiX_ : 0; }

void TTVKOutputCanvas::WrapLines(QStringList* lines, double width) {
  if (!lines) throw EOutputError(QStringLiteral("StringList not instanciated."));
  // The width is given in inches and compared in pixels; without one, the space between the
  // margins is used.
  const int limit = width <= 0 ? GetPrintableSize().width() : XToPixels(width);
  // Collected apart, because the loop is still reading the caller's list.
  QStringList wrapped;
  for (const QString& line : *lines) {
    // The limit itself is too wide: a line must be narrower to be kept whole.
    if (TextWidth(line) < limit) {
      wrapped << line;
      continue;
    }
    QString current;
    qsizetype start = 0;
    while (start < line.size()) {
      const qsizetype blank = line.indexOf(QLatin1Char(' '), start);
      // A word keeps its trailing blank, which counts in the width. At 10 pixels a character and a
      // limit of 110, "alpha beta gamma" becomes "alpha " and "beta gamma", since "alpha beta "
      // measures exactly 110.
      const qsizetype end = blank < 0 ? line.size() : blank + 1;
      const QString word = line.mid(start, end - start);
      start = end;
      // An over-wide word on an empty line stays there: no empty line before it.
      if (current.isEmpty() || TextWidth(current) + TextWidth(word) < limit) {
        current += word;
      } else {
        wrapped << current;
        current = word;
      }
    }
    // The last piece has no following word to push it out, so it is added here.
    wrapped << current;
  }
  *lines = wrapped;
}
