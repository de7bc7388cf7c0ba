/*
 * Sets out the calls a report makes to lay out its pages, and after them the device calls on which
 * these rest. A report opens with BeginDoc, sets margins, fonts, columns and text area, writes,
 * and closes with EndDoc or Abort. Places are given in inches from the sheet's top left corner,
 * while the device measures are in pixels. The current line is shared state: writing text moves
 * it, and KeepLines and the next-line code work from it.
 */
#pragma once
// A device-independent page writer for reports: positions in inches, margins, a current
// line, five header and five footer lines, a title, columns, boxes and shading, word
// wrapping and page-continuation texts. This class only declares the operations;
// TTVKOutputCanvas implements them on a canvas and TTVKOutputPrinter adds the printer.
#include <QSize>
#include <QString>
#include <QStringList>

#include "output/print/Canvas.h"
#include "output/print/PrintDevice.h"

// TTVKOutputCanvas keeps these in pixels from the sheet's edges. It fills them by position, so the
// order top, bottom, left, right must stay.
struct TOutputMargins {
  int Top = 0;
  int Bottom = 0;
  int Left = 0;
  int Right = 0;
};

class TTVKOutputBase {
 public:
  virtual ~TTVKOutputBase() = default;

  virtual void BeginDoc() = 0;
  virtual void EndDoc() = 0;
  virtual void Abort() = 0;
  // In inches; a negative value asks for the edge of the device's printable area, and no margin
  // becomes smaller than that edge.
  virtual void SetMargins(double top, double bottom, double left, double right) = 0;
  virtual void SetFont(const QString& name, int size, TFontStyles style) = 0;
  virtual void SetFontName(const QString& name) = 0;
  virtual void SetFontSize(int size) = 0;
  virtual void SetFontStyle(TFontStyles style) = 0;
  // Stores the font and also makes it the current one at once.
  virtual void SetSavedFont(const QString& name, int size, TFontStyles style) = 0;
  virtual void UseSavedFont() = 0;
  // y: inches from the top; -1 the next line, -2 the current line. x < 0: the left margin.
  virtual void TextOut(const QString& text, double x, double y) = 0;
  virtual void TextRight(const QString& text, double y) = 0;
  virtual void TextCentered(const QString& text, double y) = 0;
  virtual void TextColumnRight(int column, const QString& text, double y) = 0;
  virtual void TextColumnCentered(int column, const QString& text, double y) = 0;
  virtual void Line(int penWidth, double x1, double y1, double x2, double y2) = 0;
  virtual void SetPenWidth(int width) = 0;
  virtual int GetPenWidth() = 0;
  // Added to the x of left-aligned text only; right-aligned and centred text ignores it.
  virtual void SetIndent(double inches) = 0;
  virtual void NewPage() = 0;
  virtual int LinesLeft() = 0;
  virtual QSize GetPageSize() = 0;
  virtual QSize GetPrintableSize() = 0;
  virtual TOutputMargins GetMargins() = 0;
  virtual int TextWidth(const QString& text) = 0;
  virtual int LineHeight() = 0;
  virtual double LineHeightInches() = 0;
  virtual int PageNumber() = 0;
  virtual int CharsPerLine() = 0;
  virtual void SetStyleAndRefresh(TFontStyles style) = 0;
  // Lines count from 1. Alignment 1 centres, 2 sets right and any other value left; the text is
  // kept and drawn when the page is finished.
  virtual void SetHeaderLine(int line, const QString& text, double y, int alignment, const QString& fontName,
                             int fontSize, TFontStyles fontStyle) = 0;
  virtual void SetFooterLine(int line, const QString& text, double y, int alignment, const QString& fontName,
                             int fontSize, TFontStyles fontStyle) = 0;
  virtual void PrintHeader() = 0;
  virtual void PrintFooter() = 0;
  virtual void PushFont() = 0;
  virtual void PopFont() = 0;
  // In inches from the top of the sheet. The current line is put one line above the area, so that
  // the next line is its first.
  virtual void SetTextArea(double top, double bottom) = 0;
  virtual void SetAutoPage(bool autoPage) = 0;
  // A "%d" in the pattern becomes the page number when the page is finished.
  virtual void SetTitle(const QString& pattern, double y, int alignment, const QString& fontName, int fontSize,
                        TFontStyles fontStyle) = 0;
  virtual void PrintTitle() = 0;
  virtual void TextAtColumn(int column, const QString& text, double y) = 0;
  virtual void Box(int penWidth, double left, double top, double right, double bottom) = 0;
  // Grey runs from 0, black, to 255, white.
  virtual void ShadedBox(int penWidth, int grey, double left, double top, double right, double bottom) = 0;
  virtual void SetHeaderBox(bool inUse, int penWidth, double left, double top, double right, double bottom,
                            int shade) = 0;
  virtual void SetFooterBox(bool inUse, int penWidth, double left, double top, double right, double bottom,
                            int shade) = 0;
  virtual void SetColumn(int column, double start, double width) = 0;
  virtual void SetCurrentY(double y) = 0;
  virtual double GetCurrentY() = 0;
  virtual void NextLine() = 0;
  virtual int LinesBetween(double y1, double y2) = 0;
  virtual int LinesOnPage() = 0;
  virtual void ResetY() = 0;
  virtual void SkipLines(int count) = 0;
  virtual QString GetFontName() = 0;
  virtual int GetFontSize() = 0;
  virtual TFontStyles GetFontStyle() = 0;
  virtual QString GetSavedFontName() = 0;
  virtual int GetSavedFontSize() = 0;
  virtual TFontStyles GetSavedFontStyle() = 0;
  virtual double TopMargin() = 0;
  virtual double BottomMargin() = 0;
  virtual double LeftMargin() = 0;
  virtual double RightMargin() = 0;
  virtual double PageWidthInches() = 0;
  virtual double PageHeightInches() = 0;
  // Raises "StringList not instanciated." without a list; width <= 0: the printable width.
  virtual void WrapLines(QStringList* lines, double width) = 0;
  // Starts a new page unless count more lines fit above the bottom of the text area; force starts
  // one in either case.
  virtual void KeepLines(int count, bool continuation, bool force = false) = 0;
  virtual void HorizontalRule(double y) = 0;
  virtual void SetDocumentTitle(const QString& title) = 0;

  // Device operations.
  virtual TCanvas& AcquireCanvas() = 0;
  // BeginDoc calls this before AcquireCanvas; the canvas then obtained must live until EndDoc or
  // Abort.
  virtual void DeviceBeginDoc() = 0;
  virtual void DeviceEndDoc() = 0;
  virtual void SetOrientation(TPrinterOrientation orientation) = 0;
  virtual void DeviceNewPage() = 0;
  virtual int DevicePageNumber() = 0;
  virtual void DeviceAbort() = 0;
  virtual int DevicePageHeight() = 0;
  virtual int DevicePageWidth() = 0;
  virtual void SetDeviceTitle(const QString& title) = 0;
  virtual int PixelsPerInchY() = 0;
  virtual int PixelsPerInchX() = 0;
  virtual bool Aborted() = 0;
  virtual bool IsPrinter() = 0;
  virtual void MeasureDevice() = 0;
  // Height of the printable area in pixels, from which the unprintable bottom edge is worked out.
  virtual int DeviceVertRes() = 0;
  virtual int DeviceHorzRes() = 0;
  // The sheet in pixels and its unprintable left and top edges.
  virtual QSize DevicePhysicalSize() = 0;
  virtual QPoint DevicePrintingOffset() = 0;
};
