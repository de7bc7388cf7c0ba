#pragma once
// Turns pages drawn on ordinary canvases into a PDF file. Each page is recorded with
// QPainter into a QPicture in the page's own pixels and handed to the PDF engine module,
// which is loaded on demand and shared by every component of the process.
//
// Use: set Filename (or InMemoryMode), BeginDoc, then per page StartPage, draw on
// GetCanvas, EndPage; and EndDoc in every case, also after a failure.
#include <QByteArray>
#include <QDateTime>
#include <QPainter>
#include <QPicture>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>

#include "output/pdf/PDFEngineLibrary.h"
#include "output/print/PainterCanvas.h"

namespace platform {
class FileReplacement;
}

struct TPDFExportInfo {
  QString Author;
  QString Producer;
  QString Title;
  QString Subject;
  QString Keywords;
  QStringList Strings;
  QDateTime CreationDate;
  QDateTime ModDate;
};

enum class TPDFCanvasReference { pdfrefScreen, pdfrefPrinter };
enum class TPDFEncodeStreamMethod { pdfEncodeNone, pdfASCII85Encode, pdfASCIIHexEncode };
enum class TPDFCompressStreamMethod { pdfCompressNone, pdfCompressFlate, pdfCompressRunlength, pdfCompressFastFlate };
enum class TPDFPageModes { pwUseNone, pdfUseOutlines, pdfUseThumbs, pdfFullScreen };
enum class TPDFZoomModes { pwZoomDefault, pwZoomFitPage, pwZoomFitVertical, pwZoomFitHorizontal };
enum class TPDFFontMode {
  pdfUseTrueTypeFonts,
  pdfEmbedTrueTypeFonts,
  pdfEmbedSymbolTrueTypeFonts,
  pdfUseBase14Type1Fonts,
  pdfEmbedSubsetTrueType_Charsets,
  pdfEmbedSubsetTrueType_UsedChar
};
// Sets are bit masks of 1 << the element's place.
enum TPDFMode : int {
  pdfNoBITBLTFillRect = 1 << 0,
  pdfNeverFill = 1 << 1,
  pdfWhiteBrushIsTransparent = 1 << 2,
  pdfExactTextPositioning = 1 << 3,
  pdfNoTextRectClipping = 1 << 4,
  pdfClipRectSupport = 1 << 5,
  pdfDontStackWorldModifications = 1 << 6,
  pdfDontAdjustTextSpacing = 1 << 7,
  pdfDontCropBitmaps = 1 << 8,
  pdfAllowTransparentBit = 1 << 9,
  pdfAlwaysHighResPDF = 1 << 10,
  pdfNeverHighResPDF = 1 << 11,
  pdfUseFontWidthArgument = 1 << 12,
  pdfNoTextScaling = 1 << 13,
};
enum TPDFOption : int { pdfCreateAutoLinks = 1 << 0 };
enum TPDFEncryption : int {
  pdfEncryptFile = 1 << 0,
  pdfEnablePrinting = 1 << 1,
  pdfEnableChanging = 1 << 2,
  pdfEnableCopying = 1 << 3,
  pdfEnableForms = 1 << 4,
  pdfLowQualityPrintOnly = 1 << 5,
};
enum class TPDFSecurity { pdfs40bit, pdfs128bit };
enum class TPDFJPEGQuality { pdfNoJPEG, pdfJPEG_10, pdfJPEG_25, pdfJPEG_50, pdfJPEG_75, pdfJPEG_100 };
enum TPDFExtraMessage : int { pdfOnEmbedFonts = 1 << 0 };
enum class TPDFInputfileMode { pwIgnoreInput, pwAppendToInput, pdfConvertInputToWatermark, pdfUseInputAsWatermark };
enum class TPDFReadMode { pdfrStandard, pdfrRetrieveASCII, pdfrRetrieveEMF, pdfrRetrieveBMP };

class TCustomPDFExport {
 public:
  TCustomPDFExport();
  virtual ~TCustomPDFExport();
  TCustomPDFExport(const TCustomPDFExport&) = delete;
  TCustomPDFExport& operator=(const TCustomPDFExport&) = delete;

  // --- virtual operations
  virtual void Lock();
  virtual void Unlock();
  virtual void PageSetup() { printing_ = false; }
  virtual void ClosePage() {}
  // Raises EPDFEngineError "No filename or InMemoryMode was specified!", "The PDF file
  // <name> could not be written." for a name the file cannot take (a link to nothing, a
  // missing folder, a folder, pipe or device under the name, all left as they were), the
  // engine loader's messages, "Initialization of PDF Engine failed" or "Error in BeginDoc!";
  // a refusal leaves no engine loaded by this component.
  virtual void BeginDoc();
  virtual void ReleaseCanvas();
  virtual void EndPage();
  // Width and height in pixels of the given resolutions (0 means 72). A page still open
  // is ended first. Outside a document: "StartPage is only allowed within StartDoc and
  // EndDoc!".
  virtual void StartPage(int width, int height, int xResolution, int yResolution, int rotation);
  virtual void Abort() { aborted_ = true; }
  // Writes the file (unless aborted) and releases the engine. The file is written the way
  // the program writes every file (platform/AtomicWrite.h): beside the file it replaces
  // (through a link, the file the link points to), taking its place only when whole. When it
  // cannot be written "The PDF file <name> could not be written." is raised and an older
  // file under the name itself is removed too, so that a stale quote is never sent on; a
  // link and the file it points to are left as they were.
  virtual void EndDoc();

  // The page canvas, made on first use in a page: fonts are sized from the page's y
  // resolution, the brush is clear, units are the page's pixels. Outside a page: "GetCanvas
  // is only allowed within StartPage and EndPage!".
  TCanvas& GetCanvas();

  // --- properties
  QString Filename;
  bool InMemoryMode = false;
  bool AutoLaunch = false;
  TPDFExportInfo Info;
  TPDFCanvasReference CanvasReference = TPDFCanvasReference::pdfrefScreen;
  TPDFEncodeStreamMethod EncodeStreamMethod = TPDFEncodeStreamMethod::pdfEncodeNone;
  TPDFCompressStreamMethod CompressStreamMethod = TPDFCompressStreamMethod::pdfCompressFlate;
  TPDFPageModes PageMode = TPDFPageModes::pwUseNone;
  TPDFZoomModes ZoomMode = TPDFZoomModes::pwZoomDefault;
  TPDFFontMode FontMode = TPDFFontMode::pdfUseTrueTypeFonts;
  int Modes = pdfClipRectSupport;
  int Options = 0;
  bool CreateThumbnails = false;
  bool CreateOutlines = false;
  int Encryption = 0;
  TPDFSecurity Security = TPDFSecurity::pdfs40bit;
  QString UserPassword;
  QString OwnerPassword;
  QStringList ExcludedFonts;
  QString MergeStart;
  TPDFJPEGQuality JPEGQuality = TPDFJPEGQuality::pdfJPEG_75;
  int ExtraMessages = 0;
  TPDFInputfileMode InputfileMode = TPDFInputfileMode::pwIgnoreInput;
  QString InputFile;
  TPDFReadMode PDFReadMode = TPDFReadMode::pdfrStandard;
  // The engine module; the process default unless set.
  QString LibraryName = PDFEngineDefaultName();
  // A failed export keeps an older file under the name, as every writer does; set, it
  // removes it (the e-mail attachment, so that no older quote is ever mailed).
  bool RemoveOlderFileOnFailure = false;
  // Every page's picture is also copied to "Page<n>.pic" in DebugFolder (empty: the
  // program folder's "Debug").
  bool Debug = false;
  QString DebugFolder;

  // --- events
  std::function<void(TCustomPDFExport&)> BeforeBeginDoc, AfterBeginDoc, BeforeEndDoc, AfterEndDoc;
  std::function<void(TCustomPDFExport&, int, const QString&)> OnError;
  std::function<void(TCustomPDFExport&, QString&)> OnMergeText;
  std::function<void(TCustomPDFExport&, int)> OnUpdateGauge;
  // Answers the engine's progress query instead of the default handling.
  std::function<int(TCustomPDFExport&, int)> InternalHandler;

  // --- state
  // The finished PDF of an InMemoryMode document.
  const QByteArray& MemoryStream() const { return memory_; }
  bool InDocument() const { return inDocument_; }
  bool InPage() const { return inPage_; }
  int PageCount() const { return pageCounter_; }
  int InputPageCount() const { return inputPages_; }
  // The reference device's pixels per inch (the screen's or the printer's).
  int ReferencePixelsPerInchX() const;
  int ReferencePixelsPerInchY() const;

  // "D:" + year, month, day, hour, minute, second.
  static QString FormatPDFDate(const QDateTime& time);

 private:
  static int EngineCallback(void* context, int kind, int number, const char* text);
  int HandleCallback(int kind, int number, const QString& text);
  void SetProperties();
  void SetIProp(int id, int value);
  void SetSProp(int id, const QString& text);
  void WriteDebugFile(const QByteArray& data);
  // Finalizes the handle and releases the engine, whatever of them this component holds.
  void ReleaseEngine();
  // Removes an older PDF under the name when the name is a regular file's.
  void RemoveOlderFile() const;
  [[noreturn]] void NotWritten() const;

  TPDFEngineEntryPoints engine_;
  bool engineAcquired_ = false;
  PDFENG_HANDLE handle_ = 0;
  bool inDocument_ = false;
  bool inPage_ = false;
  bool aborted_ = false;
  bool printing_ = false;
  int pageCounter_ = 0;
  int inputPages_ = 0;
  int pageWidth_ = 0, pageHeight_ = 0, xResolution_ = 72, yResolution_ = 72, rotation_ = 0;
  std::unique_ptr<QPicture> picture_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<TPainterCanvas> canvas_;
  QByteArray memory_;
  // The file the engine writes, beside the one it replaces, from BeginDoc to EndDoc.
  std::unique_ptr<platform::FileReplacement> replacement_;
  // A refusal met inside an engine callback, raised once the engine has returned.
  QString callbackError_;
  // The property values last sent, so that a change during a document is sent again.
  int sentJPEGQuality_ = -1, sentModes_ = -1, sentOptions_ = -1;
  QString sentMergeStart_;
};

// The instance the main window places on its form.
class TPDFPrinter : public TCustomPDFExport {};
