#pragma once
// The background behind the rows of the owner-drawn list view: a plain colour, or a
// picture tiled (aligned to the form, so neighbouring controls join up) or centred,
// optionally transparent over the colour and shaded by a percentage. Pictures showing the
// same bytes share one decoded entry.
#include <QByteArray>
#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "controls/PZBackgroundBitmap.h"

enum class TPZBackgroundStyle { bsTiled, bsCentered };

class TPZBackground {
 public:
  explicit TPZBackground(QWidget* control, std::vector<int> percentages = {100});
  ~TPZBackground();
  TPZBackground(const TPZBackground&) = delete;
  TPZBackground& operator=(const TPZBackground&) = delete;

  // A BMP file's bytes; empty clears the picture. Bad data throws and keeps the old one.
  void SetBitmap(const QByteArray& bmp);
  const QByteArray& Bitmap() const { return bmp_; }
  bool HasBitmap() const { return entry_ != nullptr; }
  const TPZBackgroundBitmap* Entry() const { return entry_.get(); }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  TPZBackgroundStyle Style() const { return style_; }
  void SetStyle(TPZBackgroundStyle value);
  // A number of its own among the live backgrounds.
  int RegistrationNumber() const { return number_; }

  // Paints target (control coordinates) within clip with colour and the picture at
  // percent.
  void Paint(QPainter& painter, const QRect& clip, const QRect& target, const QColor& color, int percent = 100) const;

  std::function<void()> OnChange;

 private:
  void Changed() {
    if (OnChange) OnChange();
  }

  QPointer<QWidget> control_;
  std::vector<int> percentages_;
  QByteArray bmp_;
  std::shared_ptr<TPZBackgroundBitmap> entry_;
  bool transparent_ = false;
  TPZBackgroundStyle style_ = TPZBackgroundStyle::bsTiled;
  int number_ = 0;
};
