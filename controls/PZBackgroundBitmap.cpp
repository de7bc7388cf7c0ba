/*
 * Decodes BMP bytes into a picture, a mask and shaded copies, and hands the same object to
 * everyone asking for the same bytes. Acquire looks in a static table of weak pointers and decodes
 * only when no live entry is found; the constructor checks the header before Qt reads the data.
 * The table owns no entry, so a picture goes when its last holder lets go.
 */
#include "controls/PZBackgroundBitmap.h"

#include <QHash>
#include <QtEndian>
#include <array>

#include "controls/EInvalidGraphic.h"
#include "controls/EOutOfResources.h"

namespace {

QHash<QByteArray, std::weak_ptr<TPZBackgroundBitmap>>& sharedEntries() {
  static QHash<QByteArray, std::weak_ptr<TPZBackgroundBitmap>> entries;
  return entries;
}

}  // namespace

void TPZBackgroundBitmap::CheckHeader(const QByteArray& bmp) {
  const auto* d = reinterpret_cast<const uchar*>(bmp.constData());
  constexpr int fileHeader = 14;
  // The length is tested first, since the fields read below lie within these 54 bytes.
  if (bmp.size() < fileHeader + 40 || d[0] != 'B' || d[1] != 'M')
    throw EInvalidGraphic(QStringLiteral("Invalid bitmap image"));
  const quint32 infoSize = qFromLittleEndian<quint32>(d + fileHeader);
  if (infoSize < 40) throw EInvalidGraphic(QStringLiteral("Invalid bitmap image"));
  if (qFromLittleEndian<quint16>(d + fileHeader + 12) != 1) throw EInvalidGraphic(QStringLiteral("Invalid bitmap image"));
  if (qFromLittleEndian<quint32>(d + fileHeader + 16) != 0)
    throw EInvalidGraphic(QStringLiteral("Unsupported bitmap image"));
}

TPZBackgroundBitmap::TPZBackgroundBitmap(const QByteArray& bmp) {
  CheckHeader(bmp);
  if (!image_.loadFromData(bmp, "BMP") || image_.isNull()) throw EOutOfResources(QStringLiteral("Out of resources"));
  // One 32-bit layout whatever the file's depth, as the mask colour and Shade work on whole
  // pixels.
  image_ = image_.convertToFormat(QImage::Format_RGB32);
  picture_ = QPixmap::fromImage(image_);
  if (picture_.isNull()) throw EOutOfResources(QStringLiteral("Out of resources"));
  mask_ = QBitmap::fromImage(image_.createMaskFromColor(image_.pixel(0, image_.height() - 1), Qt::MaskInColor));
}

std::shared_ptr<TPZBackgroundBitmap> TPZBackgroundBitmap::Acquire(const QByteArray& bmp) {
  auto& entries = sharedEntries();
  if (auto existing = entries.value(bmp).lock()) return existing;
  // A throw here leaves the table untouched; insert replaces an expired entry under the same
  // bytes.
  auto entry = std::make_shared<TPZBackgroundBitmap>(bmp);
  entries.insert(bmp, entry);
  return entry;
}

int TPZBackgroundBitmap::SharedCount() {
  auto& entries = sharedEntries();
  // Expired entries are swept here, so the count covers live pictures only.
  for (auto it = entries.begin(); it != entries.end();) it = it->expired() ? entries.erase(it) : std::next(it);
  return int(entries.size());
}

QImage TPZBackgroundBitmap::Shade(const QImage& image, int percent) {
  std::array<uchar, 256> table{};
  // At 150 percent, 100 becomes 150 and 200 is capped from 300 to 255.
  for (int v = 0; v < 256; ++v) table[size_t(v)] = uchar(std::min(255, v * percent / 100));
  QImage out = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QRgb p = line[x];
      line[x] = qRgb(table[size_t(qRed(p))], table[size_t(qGreen(p))], table[size_t(qBlue(p))]);
    }
  }
  return out;
}

const QPixmap& TPZBackgroundBitmap::Shaded(int percent) {
  if (percent == 100) return picture_;
  auto it = shaded_.find(percent);
  // Made from image_ and not from another shade, so percentages do not add up.
  if (it == shaded_.end()) it = shaded_.emplace(percent, QPixmap::fromImage(Shade(image_, percent))).first;
  return it->second;
}
