/*
 * Turns artwork records into graphics that draw themselves on a canvas. The constructors convert
 * the record's rectangle to page units and Draw works from the stored bounds. Bounds are
 * inclusive, as QRect keeps them, so the drawing code adds 1 to get back the outer right and
 * bottom edges. Images load their file on construction, and a user image also passes its picture
 * on to its mirrors.
 */
#include "output/forms/FormArtwork.h"

#include "controls/ColorConvert.h"
#include "output/forms/FormDrawContext.h"
#include "output/forms/FormFileError.h"
#include "output/print/Canvas.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

// Multiplies before dividing, in whole numbers: top 61 gives 610 / 6 = 101, plus 27 is 128. The 1
// taken off right and bottom makes QRect's inclusive corners span exactly right minus left.
QRect ArtworkBounds(const TFormRect& rect) {
  return QRect(QPoint(rect.Left, rect.Top * 10 / 6 + 27), QPoint(rect.Right - 1, rect.Bottom * 10 / 6 + 27 - 1));
}

namespace {

// A solid fill from (left, top) to (right, bottom), both corners outside.
void FillBar(TCanvas& canvas, int left, int top, int right, int bottom, const QColor& color) {
  canvas.Brush = TBrush{color, TBrushStyle::bsSolid};
  canvas.FillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

}  // namespace

TAcordFormShade::TAcordFormShade(const TShadeItem& record) {
  Bounds = ArtworkBounds(record.Rect);
  // With the default rounding mode a tie goes to the even number: shade 0.5 gives 127.5 and so
  // 128. A shade outside 0 to 1 is caught by the bound below, as QColor takes only 0 to 255.
  Grey = int(std::nearbyint((1.0 - double(record.Shade)) * 255.0));
  Grey = qBound(0, Grey, 255);
}

void TAcordFormShade::Draw(TCanvas& canvas, const TFormDrawContext&) const {
  FillBar(canvas, Bounds.left(), Bounds.top(), Bounds.right() + 1, Bounds.bottom() + 1, QColor(Grey, Grey, Grey));
}

TAcordFormBox::TAcordFormBox(const TBoxItem& record) {
  Bounds = ArtworkBounds(record.Rect);
  LineWidth = record.LineWidth * 10 / 3;
}

// The width is cleared after the box constructor has set it, so Draw skips the bars and leaves
// just the outline in this class's own colour.
TAcordFormSeperator::TAcordFormSeperator(const TSeperatorItem& record) : TAcordFormBox(record) { LineWidth = 0; }

void TAcordFormBox::Draw(TCanvas& canvas, const TFormDrawContext&) const {
  const int left = Bounds.left(), top = Bounds.top();
  const int right = Bounds.right() + 1, bottom = Bounds.bottom() + 1;
  const int w = LineWidth;
  if (w > 0) {
    // The bars grow to the right and downwards from the edges. With a width of 10 the right bar
    // covers right to right + 10, and the overlapping ends fill the corners.
    FillBar(canvas, left, top, left + w, bottom + w, Qt::black);
    FillBar(canvas, left, top, right + w, top + w, Qt::black);
    FillBar(canvas, right, top, right + w, bottom + w, Qt::black);
    FillBar(canvas, left, bottom, right + w, bottom + w, Qt::black);
  }
  // The one-unit outline is at least a device pixel wide, as the old pens drew it.
  canvas.Pen = TPen{0, kit::colorFromBGR(LineColor()), Qt::SolidLine};
  canvas.MoveTo(left, top);
  canvas.LineTo(right, top);
  canvas.LineTo(right, bottom);
  canvas.LineTo(left, bottom);
  canvas.LineTo(left, top);
}

TAcordFormImage::TAcordFormImage(const TFormRect& rect, const QString& path) {
  Bounds = ArtworkBounds(rect);
  // A null path means the derived class loads later. A virtual call made here would reach this
  // class's LoadPicture, not the override.
  if (!path.isNull()) LoadPicture(path);
}

void TAcordFormImage::LoadPicture(const QString& path) {
  Path = path;
  if (path.trimmed().isEmpty()) return;
  const platform::FileBytes file = platform::readRegularFile(platform::resolveCaseInsensitive(path.trimmed()));
  if (file.Missing) return;  // the form is drawn without it
  if (!file.Read) throw EFormFileError(file.Why);
  QImage picture;
  // Data that cannot be decoded leaves the earlier picture in place, though Path already names the
  // new file.
  if (picture.loadFromData(file.Bytes)) Picture = picture;
}

void TAcordFormImage::Draw(TCanvas& canvas, const TFormDrawContext&) const {
  if (!Picture.isNull()) canvas.StretchDraw(Bounds, Picture);
}

TAcordFormUserImage::TAcordFormUserImage(const TUserImageItem& record, const QString& folder)
    : TAcordFormImage(record.Rect, QString()),
      Name(record.Name),
      DefaultFile(record.DefaultFile),
      Option(record.Option),
      Placeholder(record.Flag) {
  // Done in this body, once the members exist, so that the override runs.
  if (!DefaultFile.trimmed().isEmpty()) LoadPicture(folder + DefaultFile.trimmed());
}

void TAcordFormUserImage::LoadPicture(const QString& path) {
  TAcordFormImage::LoadPicture(path);
  SetPicture(Picture);
}

void TAcordFormUserImage::SetPicture(const QImage& picture) {
  Picture = picture;
  // Writes the mirror's picture directly instead of calling its SetPicture, so two images that
  // mirror each other do not call back and forth without end.
  for (TAcordFormUserImage* mirror : MirrorImages) mirror->Picture = picture;
}

void TAcordFormUserImage::Draw(TCanvas& canvas, const TFormDrawContext& context) const {
  // The placeholder is never printed.
  if (!Picture.isNull() || context.Print) {
    TAcordFormImage::Draw(canvas, context);
    return;
  }
  if (!Placeholder) return;
  const QColor blue = kit::colorFromBGR(0xFF0000);
  FillBar(canvas, Bounds.left(), Bounds.top(), Bounds.right() + 1, Bounds.bottom() + 1, kit::colorFromBGR(0xFFCC99));
  canvas.Font = TFont{QStringLiteral("Arial"), 153, 96, {}, blue};
  // Without a brush the text and the closing frame leave the fill beneath them visible.
  canvas.Brush.Style = TBrushStyle::bsClear;
  const QString text = QStringLiteral("Click to Insert eStamp Image (if desired)");
  // Centred across the bounds: a width of 2000 and a text of 1600 start it 200 in from the left.
  canvas.TextOut(Bounds.left() + (Bounds.width() - canvas.TextWidth(text)) / 2, Bounds.top() + 2, text);
  canvas.Pen = TPen{0, blue, Qt::SolidLine};
  canvas.Rectangle(Bounds.left(), Bounds.top(), Bounds.right() + 1, Bounds.bottom() + 1);
}
