/*
 * Drives a loadable PDF engine through one document at a time. BeginDoc acquires and initializes
 * the engine, EndPage passes it the bytes of each recorded page, and EndDoc asks for the result.
 * That result goes to a temporary file which takes the real name only on Commit, or is copied into
 * memory_. Meanwhile the engine calls back through EngineCallback with messages, progress and
 * requests for merge text. The flags inDocument_ and inPage_ decide which calls are allowed.
 */
#include "output/pdf/CustomPDFExport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <cstring>
#include <sys/stat.h>

#include "foundation/Shell.h"
#include "output/print/PdfOutputFile.h"
#include "output/print/Printer.h"
#include "platform/AtomicWrite.h"
#include "platform/Paths.h"

namespace {

// Page canvases are made and released one at a time in the process.
std::recursive_mutex& CanvasMutex() {
  // Recursive, so a caller that already holds Lock() can still use GetCanvas and ReleaseCanvas,
  // which lock again on the same thread.
  static std::recursive_mutex mutex;
  return mutex;
}

int ScreenPixelsPerInch(bool vertical) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen 96 stands in, so the page record still gets a resolution.
  if (!screen) return 96;
  return qRound(vertical ? screen->logicalDotsPerInchY() : screen->logicalDotsPerInchX());
}

constexpr int EngineVersion = 200;

}  // namespace

TCustomPDFExport::TCustomPDFExport() {
  Info.Producer = QStringLiteral("Kelvor PDF engine (Qt) - https://www.qt.io/");
  Info.CreationDate = QDateTime::currentDateTime();
  // Copied rather than read from the clock again, so both dates are equal.
  Info.ModDate = Info.CreationDate;
}

TCustomPDFExport::~TCustomPDFExport() {
  try {
    // During destruction a virtual call reaches this class's ReleaseCanvas, not an override in a
    // derived class.
    if (canvas_) ReleaseCanvas();
    ReleaseEngine();
  } catch (...) {
    // Nothing may leave a destructor.
  }
}

void TCustomPDFExport::Lock() { CanvasMutex().lock(); }
void TCustomPDFExport::Unlock() { CanvasMutex().unlock(); }

QString TCustomPDFExport::FormatPDFDate(const QDateTime& time) {
  const QDate d = time.date();
  const QTime t = time.time();
  // Every part after the year is padded to two digits: month 3, day 5, 14:07:09 ends in
  // 0305140709. The time is written as it stands, without a zone.
  return QString::asprintf("D:%d%.2d%.2d%.2d%.2d%.2d", d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

int TCustomPDFExport::ReferencePixelsPerInchX() const {
  return CanvasReference == TPDFCanvasReference::pdfrefPrinter ? Printer().PixelsPerInchX() : ScreenPixelsPerInch(false);
}

int TCustomPDFExport::ReferencePixelsPerInchY() const {
  return CanvasReference == TPDFCanvasReference::pdfrefPrinter ? Printer().PixelsPerInchY() : ScreenPixelsPerInch(true);
}

void TCustomPDFExport::RemoveOlderFile() const {
  struct stat st {};
  // lstat looks at the name itself and does not follow a link, so a link is not a regular file
  // here and stays. A missing file is passed over too.
  if (::lstat(QFile::encodeName(Filename).constData(), &st) == 0 && S_ISREG(st.st_mode)) QFile::remove(Filename);
}

void TCustomPDFExport::NotWritten() const { throw EPDFEngineError(PdfOutputFile::NotWritten(Filename)); }

void TCustomPDFExport::SetIProp(int id, int value) { engine_.SetIProp(handle_, id, value); }

// The UTF-8 bytes exist only until the call returns.
void TCustomPDFExport::SetSProp(int id, const QString& text) { engine_.SetSProp(handle_, id, text.toUtf8().constData()); }

// Sends the whole set once per document, between Initialize and BeginDocument.
void TCustomPDFExport::SetProperties() {
  SetIProp(PDFENG_IEncodeStream, int(EncodeStreamMethod));
  SetIProp(PDFENG_ICompressStream, int(CompressStreamMethod));
  SetIProp(PDFENG_IPageMode, int(PageMode));
  SetIProp(PDFENG_IFontMode, int(FontMode));
  // A read mode other than the standard one forces the value 2, whatever InputfileMode says.
  SetIProp(PDFENG_IInputFileMode, PDFReadMode != TPDFReadMode::pdfrStandard ? 2 : int(InputfileMode));
  SetIProp(PDFENG_IReadMode, int(PDFReadMode));
  SetIProp(PDFENG_IVersion, EngineVersion);
  SetIProp(PDFENG_IJPEGQuality, int(JPEGQuality));
  SetIProp(PDFENG_IZoomMode, int(ZoomMode));
  SetIProp(PDFENG_IExtraMessages, ExtraMessages & pdfOnEmbedFonts);
  SetIProp(PDFENG_IThumbnails, CreateThumbnails ? 1 : 0);
  SetIProp(PDFENG_IModes, Modes);
  SetIProp(PDFENG_IOptions, Options);
  // Remembers what was sent, so that StartPage sends these settings again only after a change.
  sentJPEGQuality_ = int(JPEGQuality);
  sentModes_ = Modes;
  sentOptions_ = Options;
  SetSProp(PDFENG_SAuthor, Info.Author);
  SetSProp(PDFENG_SCreationDate, FormatPDFDate(Info.CreationDate));
  SetSProp(PDFENG_SModificationDate, FormatPDFDate(Info.ModDate));
  SetSProp(PDFENG_SProducer, Info.Producer);
  SetSProp(PDFENG_STitle, Info.Title);
  SetSProp(PDFENG_SSubject, Info.Subject);
  SetSProp(PDFENG_SKeywords, Info.Keywords);
  SetSProp(PDFENG_SExcludedFonts, ExcludedFonts.join(QLatin1Char(',')));
  SetSProp(PDFENG_SOwnerPassword, OwnerPassword);
  SetSProp(PDFENG_SUserPassword, UserPassword);
  SetSProp(PDFENG_SMergeStart, MergeStart);
  sentMergeStart_ = MergeStart;
  // The engine is given the temporary name, so the destination is not touched while it writes.
  // With InMemoryMode there is no replacement_ and no output name is set.
  if (replacement_) SetSProp(PDFENG_SOutputFile, replacement_->TemporaryName());
  if (!Info.Strings.isEmpty()) SetSProp(PDFENG_SInfoStrings, Info.Strings.join(QLatin1Char('\n')));
}

// Finalize has to run first, as it is called through the entry points that are cleared below. Both
// steps test what is held, so a second call does nothing.
void TCustomPDFExport::ReleaseEngine() {
  if (handle_ && engine_.Finalize) engine_.Finalize(handle_);
  handle_ = 0;
  if (engineAcquired_) {
    engineAcquired_ = false;
    engine_ = TPDFEngineEntryPoints();
    TPDFEngineLibrary::Instance().Release();
  }
}

void TCustomPDFExport::BeginDoc() {
  if (Filename.isEmpty() && !InMemoryMode)
    throw EPDFEngineError(QStringLiteral("No filename or InMemoryMode was specified!"));
  // Drops a temporary file still held from an earlier document.
  replacement_.reset();
  if (!InMemoryMode) {
    // The name is judged before anything is written, in the words every PDF writer uses:
    // what is under it stays as it was.
    if (const QString refusal = PdfOutputFile::Refusal(Filename); !refusal.isEmpty()) throw EPDFEngineError(refusal);
    auto replacement = std::make_unique<platform::FileReplacement>(Filename);
    if (!replacement->IsOpen()) NotWritten();
    replacement_ = std::move(replacement);
  }
  try {
    // Runs before the properties are sent, so a handler can still change them. A new Filename
    // would come too late, because the replacement was already opened for the old one.
    if (BeforeBeginDoc) BeforeBeginDoc(*this);
    if (!engineAcquired_) {
      engine_ = TPDFEngineLibrary::Instance().Acquire(LibraryName);
      engineAcquired_ = true;
    }
  } catch (...) {
    replacement_.reset();  // no temporary file is left beside the destination
    throw;
  }
  // A handle left from an earlier document is finalized before its value is overwritten.
  if (handle_) {
    engine_.Finalize(handle_);
    handle_ = 0;
  }
  // An Abort from before this point does not carry over into the new document.
  aborted_ = false;
  memory_.clear();
  // The engine gets this as its callback context, so the object has to stay at its address while
  // the handle lives; copying is deleted.
  handle_ = engine_.Initialize(EngineVersion, &TCustomPDFExport::EngineCallback, this);
  if (!handle_) {
    ReleaseEngine();
    replacement_.reset();
    throw EPDFEngineError(QStringLiteral("Initialization of PDF Engine failed"));
  }
  SetProperties();
  // 0 means failure; the engine and the temporary file are then both given back before the
  // exception.
  if (engine_.Action(handle_, PDFENG_BeginDocument, 0, nullptr) == 0) {
    ReleaseEngine();
    replacement_.reset();
    throw EPDFEngineError(QStringLiteral("Error in BeginDoc!"));
  }
  pageCounter_ = 0;
  // Set only after every step has succeeded, so EndDoc after a failed BeginDoc takes its short
  // path and just gives things back.
  inDocument_ = true;
  if (AfterBeginDoc) AfterBeginDoc(*this);
}

void TCustomPDFExport::StartPage(int width, int height, int xResolution, int yResolution, int rotation) {
  if (!inDocument_) throw EPDFEngineError(QStringLiteral("StartPage is only allowed within StartDoc and EndDoc!"));
  // Ending the open page comes first, because EndPage still needs the old picture and page size.
  if (inPage_) EndPage();
  if (canvas_) ReleaseCanvas();
  picture_.reset();
  // The assignment inside the call sends the new value and records it as sent in one step.
  if (int(JPEGQuality) != sentJPEGQuality_) SetIProp(PDFENG_IJPEGQuality, sentJPEGQuality_ = int(JPEGQuality));
  if (Modes != sentModes_) SetIProp(PDFENG_IModes, sentModes_ = Modes);
  if (Options != sentOptions_) SetIProp(PDFENG_IOptions, sentOptions_ = Options);
  if (MergeStart != sentMergeStart_) SetSProp(PDFENG_SMergeStart, sentMergeStart_ = MergeStart);
  pageWidth_ = width;
  pageHeight_ = height;
  // A width of 612 with resolution 0 therefore means 612 / 72 = 8.5 inches.
  xResolution_ = xResolution == 0 ? 72 : xResolution;
  yResolution_ = yResolution == 0 ? 72 : yResolution;
  rotation_ = rotation;
  const PDFENG_PageRecord record{pageWidth_, pageHeight_, xResolution_, yResolution_, rotation_, 0x00FFFFFF,
                                 CreateThumbnails ? 1 : 0};
  engine_.InitializePage(handle_, 0, &record);
  // BeginDoc set the counter to 0, so the first page is 1, which is also the number in its debug
  // file's name.
  ++pageCounter_;
  engine_.Action(handle_, PDFENG_StartPage, 0, nullptr);
  inPage_ = true;
  printing_ = true;
}

TCanvas& TCustomPDFExport::GetCanvas() {
  if (!inPage_) throw EPDFEngineError(QStringLiteral("GetCanvas is only allowed within StartPage and EndPage!"));
  // Later calls in the same page return the same canvas, so drawing accumulates in one picture.
  if (canvas_) return *canvas_;
  Lock();
  try {
    picture_ = std::make_unique<QPicture>();
    // Sets the bounds to the whole page instead of those QPicture works out from what is drawn.
    picture_->setBoundingRect(QRect(0, 0, pageWidth_, pageHeight_));
    painter_ = std::make_unique<QPainter>(picture_.get());
    canvas_ = std::make_unique<TPainterCanvas>(painter_.get());
    canvas_->Font.PixelsPerInch = yResolution_;
    canvas_->Font.SetSize(10);
    canvas_->Brush.Style = TBrushStyle::bsClear;
  } catch (...) {
    // The lock is taken by hand through the virtual Lock, so each way out has to give it back.
    Unlock();
    throw;
  }
  Unlock();
  return *canvas_;
}

void TCustomPDFExport::ReleaseCanvas() {
  Lock();
  // The canvas draws through the painter and the painter records into the picture, so they go in
  // that order. picture_ is kept, since EndPage reads the finished recording from it.
  canvas_.reset();
  if (painter_) painter_->end();
  painter_.reset();
  Unlock();
}

void TCustomPDFExport::WriteDebugFile(const QByteArray& data) {
  const QString folder = DebugFolder.isEmpty() ? platform::programFolder() + QStringLiteral("Debug") : DebugFolder;
  QDir().mkpath(folder);
  const QString name = QDir(folder).filePath(QStringLiteral("Page%1.pic").arg(pageCounter_));
  QFile file(name);
  // A short write counts as a failure, not only a file that cannot be opened.
  const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
  // OnError carries the success message as well, with the number 0.
  if (OnError)
    OnError(*this, 0,
            (written ? QStringLiteral("Wrote debug file:") : QStringLiteral("Problem while writing debug file:")) + name);
}

void TCustomPDFExport::EndPage() {
  if (!inPage_) return;
  // Called while the page is still open, so an override can still draw through GetCanvas.
  ClosePage();
  if (!picture_) GetCanvas();  // a page nobody drew on is still a page
  // The painter has to end before the picture's bytes are read, or the recording is incomplete.
  ReleaseCanvas();
  const QByteArray data(picture_->data(), qsizetype(picture_->size()));
  if (Debug) WriteDebugFile(data);
  // Points into data without copying, so data must outlive the PagePicture call.
  const PDFENG_Data page{data.constData(), std::uint32_t(data.size())};
  unsigned char record[PDFENG_PageMetaRecordSize] = {};
  const std::int32_t ppiX = ReferencePixelsPerInchX();
  const std::int32_t ppiY = ReferencePixelsPerInchY();
  // The x resolution fills bytes 24 to 27 and the y resolution 28 to 31; the rest of the record
  // stays zero. memcpy needs no alignment of the byte array.
  std::memcpy(record + 24, &ppiX, sizeof ppiX);
  std::memcpy(record + 28, &ppiY, sizeof ppiY);
  engine_.Action(handle_, PDFENG_PagePicture, reinterpret_cast<std::intptr_t>(&page), record);
  inPage_ = false;
  engine_.Action(handle_, PDFENG_EndPage, 0, nullptr);
  picture_.reset();
}

void TCustomPDFExport::EndDoc() {
  if (!inDocument_) {
    // BeginDoc failed or never ran: only what was acquired is given back.
    ReleaseEngine();
    replacement_.reset();
    return;
  }
  if (BeforeEndDoc) BeforeEndDoc(*this);
  callbackError_.clear();
  bool written = false;
  bool aborted = false;
  try {
    if (inPage_) EndPage();
    engine_.Action(handle_, PDFENG_StartEndDocument, 0, nullptr);
    // The engine is asked whether it stopped, as aborted_ only records the request. For an aborted
    // document no result is fetched.
    aborted = engine_.Action(handle_, PDFENG_QueryAborted, 0, nullptr) == 1;
    if (!aborted) {
      if (InMemoryMode) {
        PDFENG_Data out{nullptr, 0};
        written = engine_.Action(handle_, PDFENG_WriteResult, reinterpret_cast<std::intptr_t>(&out), nullptr) == 1;
        // Makes a deep copy, because the engine is finalized further down and its buffer cannot be
        // relied on after that.
        if (written) memory_ = QByteArray(out.data, qsizetype(out.size));
      } else {
        written = engine_.Action(handle_, PDFENG_WriteResult, 0, nullptr) == 1;
      }
      engine_.Action(handle_, PDFENG_Finish1, 0, nullptr);
      engine_.Action(handle_, PDFENG_Finish2, 0, nullptr);
    }
  } catch (...) {
    inDocument_ = false;
    ReleaseEngine();
    replacement_.reset();
    throw;
  }
  inDocument_ = false;
  printing_ = false;
  // The engine is let go before Commit, so it has finished with the temporary file when that takes
  // the final name.
  ReleaseEngine();
  if (!aborted && !InMemoryMode) {
    // Only a whole file takes the name; a failed one leaves the older file as it was, unless
    // the caller asked for it to go.
    if (!written || !replacement_ || !replacement_->Commit()) {
      written = false;
      if (RemoveOlderFileOnFailure) RemoveOlderFile();
    }
  }
  replacement_.reset();
  // A refusal stored by the callback is more precise than the general message, so it is raised
  // first.
  if (!callbackError_.isEmpty()) throw EPDFEngineError(callbackError_);
  // An aborted document is not a failure: nothing is raised here, an older file stays and
  // AfterEndDoc still runs.
  if (!aborted && !written) NotWritten();
  if (AfterEndDoc) AfterEndDoc(*this);
  if (AutoLaunch && written && !InMemoryMode) ShellOpenOrReport(Filename, SW_SHOWNORMAL);
}

int TCustomPDFExport::EngineCallback(void* context, int kind, int number, const char* text) {
  try {
    // context is the this pointer given to Initialize; a null text becomes an empty string.
    return static_cast<TCustomPDFExport*>(context)->HandleCallback(kind, number, QString::fromUtf8(text ? text : ""));
  } catch (...) {
    // Nothing crosses back into the engine; the document is called off instead.
    return 1;
  }
}

// Kind 1 is a message, 2 the input's page count, 3 a progress query and 4 a request for merge
// text. Only for progress does the answer depend on state: 1 calls the document off.
int TCustomPDFExport::HandleCallback(int kind, int number, const QString& text) {
  switch (kind) {
    case 1:
      if (OnError) OnError(*this, number, text);
      return 0;
    case 2:
      inputPages_ = number;
      return 0;
    case 3:
      if (OnUpdateGauge) OnUpdateGauge(*this, number);
      // A handler replaces all that follows, including the test of aborted_, so it has to answer
      // for Abort itself.
      if (InternalHandler) return InternalHandler(*this, number);
      if (PDFReadMode != TPDFReadMode::pdfrStandard) {
        // Nothing may be thrown back into the engine: the document is called off and the
        // refusal raised when the engine has returned.
        callbackError_ = QStringLiteral("PDF Import is not supported");
        return 1;
      }
      // Abort only sets the flag; the engine learns of it here, at its next progress query.
      return aborted_ ? 1 : 0;
    case 4: {
      QString merged;
      if (OnMergeText) OnMergeText(*this, merged);
      // The text goes back as a property, since the return value is only a number; without a
      // handler it is empty.
      SetSProp(PDFENG_SMergeText, merged);
      return 0;
    }
    default:
      return 0;
  }
}
