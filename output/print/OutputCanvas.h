/*
 * Takes positions in inches and turns them into device pixels for a canvas that a derived class
 * supplies. Callers move a current y through a text area, with margins, numbered columns, an
 * indent and a stack of fonts kept beside it; header, footer and title are stored as records that
 * carry their own font. The conversions read stored resolutions that are zero until they have been
 * measured, so measuring has to come before drawing. The canvas pointer holds for the running
 * document, so drawing belongs between BeginDoc and EndDoc.
 */
#pragma once
// The page writer on a drawing canvas. The device operations stay abstract: the printer
// class (or a test's fake device) supplies them.
#include <array>
#include <vector>

#include "output/print/OutputBase.h"

class EOutputError : public Exception {
 public:
  using Exception::Exception;
};

class TTVKOutputCanvas : public TTVKOutputBase {
 public:
  static constexpr int MaxColumns = 10;
  // Sizes both the header and the footer array, so a change here moves the two limits together.
  static constexpr int MaxHeaderLines = 5;

  void BeginDoc() override;
  void EndDoc() override;
  void Abort() override;
  void SetMargins(double top, double bottom, double left, double right) override;
  void SetFont(const QString& name, int size, TFontStyles style) override;
  void SetFontName(const QString& name) override;
  void SetFontSize(int size) override;
  void SetFontStyle(TFontStyles style) override;
  void SetSavedFont(const QString& name, int size, TFontStyles style) override;
  void UseSavedFont() override;
  void TextOut(const QString& text, double x, double y) override;
  void TextRight(const QString& text, double y) override;
  void TextCentered(const QString& text, double y) override;
  void TextColumnRight(int column, const QString& text, double y) override;
  void TextColumnCentered(int column, const QString& text, double y) override;
  void Line(int penWidth, double x1, double y1, double x2, double y2) override;
  void SetPenWidth(int width) override;
  int GetPenWidth() override;
  void SetIndent(double inches) override { indent_ = inches; }
  void NewPage() override;
  int LinesLeft() override;
  // Answers from the stored copy without asking the device; before a measurement it is Qt's
  // default QSize, which is invalid rather than zero.
  QSize GetPageSize() override { return physicalSize_; }
  QSize GetPrintableSize() override;
  TOutputMargins GetMargins() override { return margins_; }
  int TextWidth(const QString& text) override;
  int LineHeight() override;
  double LineHeightInches() override;
  // Asked of the device on each call, so no page count is kept here that could drift from the
  // device's own.
  int PageNumber() override { return DevicePageNumber(); }
  int CharsPerLine() override;
  void SetStyleAndRefresh(TFontStyles style) override { SetFontStyle(style); }
  void SetHeaderLine(int line, const QString& text, double y, int alignment, const QString& fontName, int fontSize,
                     TFontStyles fontStyle) override;
  void SetFooterLine(int line, const QString& text, double y, int alignment, const QString& fontName, int fontSize,
                     TFontStyles fontStyle) override;
  void PrintHeader() override;
  void PrintFooter() override;
  void PushFont() override;
  void PopFont() override;
  void SetTextArea(double top, double bottom) override;
  void SetAutoPage(bool autoPage) override { autoPage_ = autoPage; }
  void SetTitle(const QString& pattern, double y, int alignment, const QString& fontName, int fontSize,
                TFontStyles fontStyle) override;
  void PrintTitle() override;
  void TextAtColumn(int column, const QString& text, double y) override;
  void Box(int penWidth, double left, double top, double right, double bottom) override;
  void ShadedBox(int penWidth, int grey, double left, double top, double right, double bottom) override;
  void SetHeaderBox(bool inUse, int penWidth, double left, double top, double right, double bottom,
                    int shade) override;
  void SetFooterBox(bool inUse, int penWidth, double left, double top, double right, double bottom,
                    int shade) override;
  void SetColumn(int column, double start, double width) override;
  void SetCurrentY(double y) override { currentY_ = y; }
  double GetCurrentY() override { return currentY_; }
  // Moves y only: the bottom of the text area and autoPage_ are not looked at here, so y may run
  // past textBottom_.
  void NextLine() override { currentY_ += LineHeightInches(); }
  int LinesBetween(double y1, double y2) override;
  int LinesOnPage() override;
  void ResetY() override { currentY_ = textTop_; }
  void SkipLines(int count) override;
  QString GetFontName() override;
  int GetFontSize() override;
  TFontStyles GetFontStyle() override;
  QString GetSavedFontName() override { return savedFont_.Name; }
  int GetSavedFontSize() override { return savedFont_.Size; }
  TFontStyles GetSavedFontStyle() override { return savedFont_.Style; }
  double TopMargin() override;
  double BottomMargin() override;
  double LeftMargin() override;
  double RightMargin() override;
  // A fixed Letter width that follows neither the device nor the orientation; use
  // MeasuredPageWidth for the sheet in use.
  double PageWidthInches() override { return 8.5; }
  double PageHeightInches() override { return 11.0; }
  void WrapLines(QStringList* lines, double width) override;
  void KeepLines(int count, bool continuation, bool force = false) override;
  void HorizontalRule(double y) override;
  void SetDocumentTitle(const QString& title) override { SetDeviceTitle(title); }
  // TTVKOutputPrinter overrides this with true; other canvas writers keep false unless they
  // override it too.
  bool IsPrinter() override { return false; }
  void MeasureDevice() override;

  // The canvas of the running document (null outside one).
  TCanvas* Canvas() const { return canvas_; }
  // Lines that still fit below the current y before the bottom of the text area.
  int LinesLeftBelowY();
  // The page as measured (inches): physical size / resolution.
  double MeasuredPageWidth() const { return pageWidthInches_; }
  double MeasuredPageHeight() const { return pageHeightInches_; }
  double TextAreaTop() const { return textTop_; }
  double TextAreaBottom() const { return textBottom_; }

 protected:
  // One shape for the saved font, the font stack and the page lines, so a font can be moved
  // between them by plain copying.
  struct TFontRecord {
    QString Name;
    int Size = 0;
    TFontStyles Style;
  };
  // Carries its own font and y, so a stored line depends neither on the font nor on the position
  // current when it is printed.
  struct TPageLine {
    QString Text;
    double Y = 0;
    int Alignment = 0;  // 0 left margin, 1 centred, 2 right-aligned
    TFontRecord Font;
  };
  // Starts switched off, with all four edges at zero until a box is set.
  struct TPageBox {
    bool InUse = false;
    int PenWidth = 1;
    int Shade = 0;
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
  };

  // Truncated toward zero; a hair is added so that sums of line heights such as
  // 0.82 + 0.18 reach the pixel they stand for.
  static int ToPixels(double inches, int ppi) { return int(inches * ppi + (inches >= 0 ? 1e-6 : -1e-6)); }
  // Horizontal and vertical resolution are kept apart because a device may differ in the two: 1.5
  // inches is 900 pixels at 600 per inch but 450 at 300. With a resolution still at zero, all
  // positions collapse to pixel 0.
  int XToPixels(double inches) const { return ToPixels(inches, ppiX_); }
  int YToPixels(double inches) const { return ToPixels(inches, ppiY_); }

 private:
  void RefreshMetrics();
  // Draws at device pixel x (before the printing offset) and the y code of TextOut.
  void DrawText(int pixelX, const QString& text, double y);
  void PrintPageLine(const TPageLine& line);
  void PrintBox(const TPageBox& box);
  // Headers and footers have the same array and box types, so one routine can serve both.
  void PrintPageLines(const std::array<TPageLine, MaxHeaderLines>& lines, const TPageBox& box);
  // Returns a record by value, so a font taken here stays as it was when the current font changes
  // later; ApplyFont takes such a record back.
  TFontRecord CurrentFont() const;
  void ApplyFont(const TFontRecord& font);
  // Columns count from 1, so 1 and 10 pass while 0 and 11 fail. The array below has slots 0 to 9,
  // so a valid number needs one subtracted before it can serve as an index.
  bool ValidColumn(int column) const { return column >= 1 && column <= MaxColumns; }

  // Borrowed, not owned: on a printer the canvas belongs to the print device and must not be
  // deleted here.
  TCanvas* canvas_ = nullptr;
  bool autoPage_ = false;
  // In inches, like the text area and the indent; pixels come in when YToPixels is applied.
  double currentY_ = 0;
  double textTop_ = 0;
  double textBottom_ = 0;
  double indent_ = 0;
  // Zero until measured; XToPixels and YToPixels depend on these two.
  int ppiX_ = 0;
  int ppiY_ = 0;
  QSize physicalSize_;
  // In device pixels, so a quarter-inch edge at 600 pixels per inch is stored as 150.
  QPoint offset_;  // unprintable left and top edges
  int rightEdge_ = 0;
  int bottomEdge_ = 0;
  // For example, a sheet 5100 pixels wide at 600 per inch gives 8.5.
  double pageWidthInches_ = 0;
  double pageHeightInches_ = 0;
  TTextMetric metrics_;
  TOutputMargins margins_;
  TFontRecord savedFont_;
  std::vector<TFontRecord> fontStack_;
  std::array<std::pair<double, double>, MaxColumns> columns_{};
  std::array<TPageLine, MaxHeaderLines> headers_;
  std::array<TPageLine, MaxHeaderLines> footers_;
  TPageLine title_;
  TPageBox headerBox_;
  TPageBox footerBox_;
};
