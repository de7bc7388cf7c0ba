#include "output/forms/FormArtwork.h"

#include <QFileInfo>
#include <QPainter>

#include "controls/ColorConvert.h"
#include "output/forms/FormDrawContext.h"
#include "output/forms/FormFont.h"
#include "platform/Paths.h"

QRect ArtworkBounds(const TFormRect& rect) {
  return QRect(QPoint(rect.Left, rect.Top * 10 / 6 + 27), QPoint(rect.Right - 1, rect.Bottom * 10 / 6 + 27 - 1));
}

namespace {

// The rectangle from (left, top) to (right, bottom), both corners outside.
void FillBar(QPainter& painter, int left, int top, int right, int bottom, const QColor& color) {
  painter.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), color);
}

}  // namespace

TAcordFormShade::TAcordFormShade(const TShadeItem& record) {
  Bounds = ArtworkBounds(record.Rect);
  Grey = int(std::nearbyint((1.0 - double(record.Shade)) * 255.0));
  Grey = qBound(0, Grey, 255);
}

void TAcordFormShade::Draw(QPainter& painter, const TFormDrawContext&) const {
  painter.fillRect(Bounds, QColor(Grey, Grey, Grey));
}

TAcordFormBox::TAcordFormBox(const TBoxItem& record) {
  Bounds = ArtworkBounds(record.Rect);
  LineWidth = record.LineWidth * 10 / 3;
}

TAcordFormSeperator::TAcordFormSeperator(const TSeperatorItem& record) : TAcordFormBox(record) { LineWidth = 0; }

void TAcordFormBox::Draw(QPainter& painter, const TFormDrawContext&) const {
  const int left = Bounds.left(), top = Bounds.top();
  const int right = Bounds.right() + 1, bottom = Bounds.bottom() + 1;
  const int w = LineWidth;
  if (w > 0) {
    FillBar(painter, left, top, left + w, bottom + w, Qt::black);
    FillBar(painter, left, top, right + w, top + w, Qt::black);
    FillBar(painter, right, top, right + w, bottom + w, Qt::black);
    FillBar(painter, left, bottom, right + w, bottom + w, Qt::black);
  }
  painter.save();
  QPen pen(kit::colorFromBGR(LineColor()));
  pen.setWidth(1);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const QPoint corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
  painter.drawPolyline(corners, 5);
  painter.restore();
}

TAcordFormImage::TAcordFormImage(const TFormRect& rect, const QString& path) {
  Bounds = ArtworkBounds(rect);
  if (!path.isNull()) LoadPicture(path);
}

void TAcordFormImage::LoadPicture(const QString& path) {
  Path = path;
  const QString file = platform::resolveCaseInsensitive(path.trimmed());
  if (path.trimmed().isEmpty() || !QFileInfo(file).isFile()) return;
  QImage picture;
  if (picture.load(file)) Picture = picture;
}

void TAcordFormImage::Draw(QPainter& painter, const TFormDrawContext&) const {
  if (!Picture.isNull()) painter.drawImage(Bounds, Picture);
}

TAcordFormUserImage::TAcordFormUserImage(const TUserImageItem& record, const QString& folder)
    : TAcordFormImage(record.Rect, QString()),
      Name(record.Name),
      DefaultFile(record.DefaultFile),
      Option(record.Option),
      Placeholder(record.Flag) {
  if (!DefaultFile.trimmed().isEmpty()) LoadPicture(folder + DefaultFile.trimmed());
}

void TAcordFormUserImage::LoadPicture(const QString& path) {
  TAcordFormImage::LoadPicture(path);
  SetPicture(Picture);
}

void TAcordFormUserImage::SetPicture(const QImage& picture) {
  Picture = picture;
  for (TAcordFormUserImage* mirror : MirrorImages) mirror->Picture = picture;
}

void TAcordFormUserImage::Draw(QPainter& painter, const TFormDrawContext& context) const {
  if (!Picture.isNull() || context.Print) {
    TAcordFormImage::Draw(painter, context);
    return;
  }
  if (!Placeholder) return;
  painter.save();
  const QColor blue = kit::colorFromBGR(0xFF0000);
  painter.fillRect(Bounds, kit::colorFromBGR(0xFFCC99));
  painter.setFont(FormFont(QStringLiteral("Arial"), 153));
  painter.setPen(blue);
  const QString text = QStringLiteral("Click to Insert eStamp Image (if desired)");
  const double width = FormTextWidth(painter.font(), text);
  FormTextOut(painter, QPointF(Bounds.left() + (Bounds.width() - width) / 2, Bounds.top() + 2), text);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(Bounds);
  painter.restore();
}
