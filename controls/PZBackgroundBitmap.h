#pragma once
// A background picture decoded once and shared by every background showing the same
// picture (the same bytes): the picture, its transparency mask and its shaded variants.
#include <QBitmap>
#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <map>
#include <memory>

class TPZBackgroundBitmap {
 public:
  // Reads a BMP file's bytes. Information headers of 40 bytes or more (V4, V5) pass; a
  // shorter one or more than one plane is "Invalid bitmap image", compression
  // "Unsupported bitmap image", a picture that cannot be made "Out of resources".
  explicit TPZBackgroundBitmap(const QByteArray& bmp);

  // The checks above, alone.
  static void CheckHeader(const QByteArray& bmp);

  // The shared entry for these bytes: one per distinct picture while anyone holds it.
  static std::shared_ptr<TPZBackgroundBitmap> Acquire(const QByteArray& bmp);
  static int SharedCount();

  const QPixmap& Picture() const { return picture_; }
  // Pixels of the transparent colour (bottom-left pixel) are 1 in the mask.
  const QBitmap& Mask() const { return mask_; }
  // The picture with every channel times percent / 100, at most 255; made once.
  const QPixmap& Shaded(int percent);

  // Every byte of the picture's red, green and blue through one 256-entry table.
  static QImage Shade(const QImage& image, int percent);

 private:
  QImage image_;
  QPixmap picture_;
  QBitmap mask_;
  std::map<int, QPixmap> shaded_;
};
