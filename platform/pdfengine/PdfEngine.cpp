// The PDF engine stand-in: keeps each page's recorded picture and, when the document is
// written, replays the pages onto a QPdfWriter, each page as large as its pixels at its
// own resolution. Encryption, passwords, compression, thumbnails, outlines, import,
// merging and watermarks are accepted and ignored.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <map>
#include <memory>
#include <vector>

#include "platform/pdfengine/PdfEngineApi.h"

// Gives the entry points plain, unmangled names that a lookup at run time can find, even when the
// build hides other symbols.
#define PDFENG_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Pages are replayed at this resolution; the page's own pixels are scaled to it.
constexpr int ReplayResolution = 1200;

// One page waiting to be replayed: its size and resolution, and its own copy of the QPicture
// bytes.
struct TEnginePage {
  PDFENG_PageRecord Record{};
  QByteArray Picture;
};

// The state behind one handle. The order is BeginDocument, then InitializePage, PagePicture and
// EndPage for each page, then StartEndDocument, WriteResult and Finish2. Pages only gather in
// pages_ until WriteResult draws them. String properties survive BeginDocument, so they may be set
// before or after it.
class TEngineDocument {
 public:
  TEngineDocument(PDFENG_Callback callback, void* context) : callback_(callback), context_(context) {}

  int SetString(int id, const char* text) {
    strings_[id] = QString::fromUtf8(text ? text : "");
    return 1;
  }
  int SetInteger(int id, int value) {
    integers_[id] = value;
    return 1;
  }
  int InitializePage(const PDFENG_PageRecord* record) {
    // A refused record leaves the pending page as it was. An accepted one replaces it whole,
    // picture included, so the picture has to come after this call.
    if (!record || record->width <= 0 || record->height <= 0) return 0;
    pending_ = TEnginePage{*record, {}};
    return 1;
  }
  int Action(int code, std::intptr_t argument, void* record);

 private:
  int Report(int kind, int number, const QString& text) {
    // The UTF-8 bytes live only until the callback returns, so a callback must copy text it wants
    // to keep. Without a callback the answer is 0, which does not abort.
    return callback_ ? callback_(context_, kind, number, text.toUtf8().constData()) : 0;
  }
  bool Write(QIODevice& device);
  int WriteResult(std::intptr_t argument);

  PDFENG_Callback callback_;
  void* context_;
  std::map<int, QString> strings_;
  std::map<int, int> integers_;
  std::vector<TEnginePage> pages_;
  TEnginePage pending_;
  bool inDocument_ = false;
  bool aborted_ = false;
  QByteArray memory_;
};

int TEngineDocument::Action(int code, std::intptr_t argument, void* record) {
  switch (code) {
    case PDFENG_BeginDocument:
      pages_.clear();
      aborted_ = false;
      inDocument_ = true;
      return 1;
    case PDFENG_StartPage:
      return inDocument_ ? 1 : 0;
    case PDFENG_PagePicture: {
      const auto* data = reinterpret_cast<const PDFENG_Data*>(argument);
      if (!inDocument_ || !data || !record) return 0;
      // The bytes are copied, so the caller's buffer is needed only during the call. The record is
      // tested for null but not read.
      pending_.Picture = QByteArray(data->data, data->size);
      return 1;
    }
    case PDFENG_EndPage:
      if (!inDocument_) return 0;
      pages_.push_back(pending_);
      pending_ = TEnginePage();
      return 1;
    case PDFENG_StartEndDocument:
      // The caller may still call the document off.
      if (Report(3, int(pages_.size()), QString()) == 1) aborted_ = true;
      return 1;
    case PDFENG_QueryAborted:
      return aborted_ ? 1 : 0;
    case PDFENG_WriteResult:
      // An aborted document answers 0 here without an error report. Finish2 clears inDocument_, so
      // the result has to be fetched before it.
      return inDocument_ && !aborted_ ? WriteResult(argument) : 0;
    case PDFENG_Finish1:
      return 1;
    case PDFENG_Finish2:
      inDocument_ = false;
      return 1;
    case PDFENG_TextPage:
    case PDFENG_PageSetup1:
    case PDFENG_PageSetup2:
      return 1;
    default:
      return 0;
  }
}

int TEngineDocument::WriteResult(std::intptr_t argument) {
  if (argument != 0) {
    QBuffer buffer(&memory_);
    memory_.clear();
    if (!buffer.open(QIODevice::WriteOnly) || !Write(buffer)) return 0;
    auto* out = reinterpret_cast<PDFENG_Data*>(argument);
    // The caller gets a pointer into memory_, not a copy; it holds until the next result written
    // to memory or PDFENG_Finalize.
    out->data = memory_.constData();
    out->size = std::uint32_t(memory_.size());
    return 1;
  }
  const QString fileName = strings_[PDFENG_SOutputFile];
  QFile file(fileName);
  if (fileName.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    Report(1, 1, QStringLiteral("Cannot create the file ") + fileName);
    return 0;
  }
  // A document without pages also fails here: the file has just been created, Write answers false,
  // error 2 is reported and the file is removed.
  if (!Write(file) || !file.flush()) {
    Report(1, 2, QStringLiteral("Cannot write the file ") + fileName);
    file.close();
    file.remove();
    return 0;
  }
  return 1;
}

bool TEngineDocument::Write(QIODevice& device) {
  if (pages_.empty()) return false;
  QPdfWriter writer(&device);
  writer.setResolution(ReplayResolution);
  writer.setTitle(strings_[PDFENG_STitle]);
  writer.setCreator(strings_[PDFENG_SProducer]);
  QPainter painter;
  for (size_t i = 0; i < pages_.size(); ++i) {
    const TEnginePage& page = pages_[i];
    // A resolution of zero or less counts as 72, which makes one pixel one point. For example,
    // 4960 pixels at 600 per inch give 4960 * 72 / 600 = 595.2 points, about the width of A4.
    const double xRes = page.Record.xResolution > 0 ? page.Record.xResolution : 72;
    const double yRes = page.Record.yResolution > 0 ? page.Record.yResolution : 72;
    const QPageSize size(QSizeF(page.Record.width * 72.0 / xRes, page.Record.height * 72.0 / yRes),
                         QPageSize::Point, QString(), QPageSize::ExactMatch);
    writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    // A page takes the layout in force when it starts, so the layout is set before begin for the
    // first page and before newPage for the others.
    if (i == 0) {
      if (!painter.begin(&writer)) return false;
    } else if (!writer.newPage()) {
      return false;
    }
    QPicture picture;
    picture.setData(page.Picture.constData(), uint(page.Picture.size()));
    // One painter serves all pages, so the scale is undone after each. With a page at 600 and a
    // picture at 96, the factor set here is 1200 / 600 * 96 / 1200 = 0.16; playing multiplies it
    // by 1200 / 96 = 12.5, leaving 2 writer units per page pixel.
    painter.save();
    // Playing a picture scales it by the device's resolution over the picture's own; the
    // page's pixels need the writer's resolution over the page's.
    painter.scale(ReplayResolution / xRes * picture.logicalDpiX() / writer.logicalDpiX(),
                  ReplayResolution / yRes * picture.logicalDpiY() / writer.logicalDpiY());
    painter.drawPicture(0, 0, picture);
    painter.restore();
  }
  return painter.end();
}

TEngineDocument* Document(PDFENG_HANDLE handle) { return reinterpret_cast<TEngineDocument*>(handle); }

}  // namespace

// The handle is the document's address, and 0 means that it could not be created. The context is
// passed back unchanged with each callback.
PDFENG_EXPORT PDFENG_HANDLE PDFENG_Initialize(int, PDFENG_Callback callback, void* context) {
  try {
    return reinterpret_cast<PDFENG_HANDLE>(new TEngineDocument(callback, context));
  } catch (...) {
    return 0;
  }
}

PDFENG_EXPORT void PDFENG_Finalize(PDFENG_HANDLE handle) {
  try {
    delete Document(handle);
  } catch (...) {
  }
}

PDFENG_EXPORT int PDFENG_ProcessPDF(PDFENG_HANDLE, int, void*) { return 0; }

PDFENG_EXPORT int PDFENG_SetSProp(PDFENG_HANDLE handle, int id, const char* text) {
  try {
    return handle ? Document(handle)->SetString(id, text) : 0;
  } catch (...) {
    return 0;
  }
}

PDFENG_EXPORT int PDFENG_SetIProp(PDFENG_HANDLE handle, int id, int value) {
  try {
    return handle ? Document(handle)->SetInteger(id, value) : 0;
  } catch (...) {
    return 0;
  }
}

PDFENG_EXPORT int PDFENG_Action(PDFENG_HANDLE handle, int code, std::intptr_t argument, void* record) {
  try {
    return handle ? Document(handle)->Action(code, argument, record) : 0;
  } catch (...) {
    return 0;
  }
}

PDFENG_EXPORT int PDFENG_InitializePage(PDFENG_HANDLE handle, int, const PDFENG_PageRecord* page) {
  try {
    return handle ? Document(handle)->InitializePage(page) : 0;
  } catch (...) {
    return 0;
  }
}

PDFENG_EXPORT int _PDFENG_TEXEC(PDFENG_HANDLE, const char*) { return 0; }
