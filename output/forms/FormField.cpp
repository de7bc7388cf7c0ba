/*
 * Builds a form field from its record and draws it in page units. Draw sets the font, measures how
 * many characters fit, paints the background and then takes one of three paths: the name, a circle
 * box, or a text or check mark. The font must come first because the measuring uses the canvas's
 * current font. The clip is set after the name path has returned and is released on both other
 * paths.
 */
#include "output/forms/FormField.h"

#include <cmath>

#include "controls/ColorConvert.h"
#include "foundation/Rounding.h"
#include "output/forms/FormDrawContext.h"
#include "output/print/Canvas.h"

TFormField::TFormField(const TFieldItem& record) {
  // Vertical values are scaled in whole numbers and the far corner is made inclusive: bottom 120
  // gives 200 - 1 = 199.
  Bounds = QRect(QPoint(record.Left, record.Top * 10 / 6), QPoint(record.Right - 1, record.Bottom * 10 / 6 - 1));
  Origin = QPoint(record.OriginX, record.OriginY * 10 / 6);
  FieldNumber = record.FieldNumber;
  Kind = record.Kind;
  LinkedNumber = record.LinkedNumber;
  Required = record.Required;
  Description = record.Description;
  MaxLength = record.MaxLength;
  AutoAdvance = record.AutoAdvance;
  CaseConversion = record.CaseConversion;
  Filter = record.Filter;
  Page = record.Side;
  // Comes after Kind is set, because SetName reads it to decide whether the name also gives the
  // value.
  SetName(record.Name);
}

void TFormField::SetName(const QString& name) {
  name_ = name;
  const QString trimmed = name.trimmed();
  // "A_B_C" gives the value "B_C". A name without "_" leaves the value as it was.
  if (Kind == TFieldKind::Circle && !trimmed.isEmpty() && trimmed.contains(QLatin1Char('_')))
    Value = trimmed.mid(trimmed.indexOf(QLatin1Char('_')) + 1);
}

QString TFormField::DisplayName() const {
  const QString description = Description.trimmed();
  return description.isEmpty() ? name_.trimmed() : description;
}

bool TFormField::HasRuleValue() const {
  return !Value.trimmed().isEmpty() || (Kind == TFieldKind::Circle && Circled);
}

void SetFieldFont(TCanvas& canvas, const TFormField& field, const TFormDrawContext& context) {
  int height = field.Bounds.height() + 3;
  QString family = QStringLiteral("Courier New");
  if (field.Kind == TFieldKind::Circle) {
    height = 138;
    if (context.UseCircleFieldFont) {
      family = context.CircleFieldFontName;
      height = context.CircleFieldFontHeight;
    }
  }
  // The negative sign marks a character height: 138 x 0.85 = 117.3 becomes -117.
  if (context.OutsideOutput) height = -int(RoundHalfAway(height * 0.85));
  TFontStyles style;
  if (field.Bold && field.Kind != TFieldKind::Circle) style |= TFontStyle::fsBold;
  canvas.Font = TFont{family, height, 1000, style, Qt::black};
}

int FieldCharLimit(const TFormField& field, TCanvas& canvas) {
  if (field.Kind == TFieldKind::Circle) return int(field.Value.size());
  int used = 0;
  int count = 0;
  for (const QChar c : field.Value) {
    // Adds up single character widths and stops at the first that passes the edge: at 40 units
    // each in a width of 100, two fit.
    used += canvas.TextWidth(QString(c));
    if (used > field.Bounds.width()) break;
    ++count;
  }
  return count;
}

void TFormField::Draw(TCanvas& canvas, const TFormDrawContext& context) const {
  SetFieldFont(canvas, *this, context);
  CharLimit = FieldCharLimit(*this, canvas);
  if (!context.Print && Kind != TFieldKind::Circle && !(IsReadOnly() && context.ReadOnlysGetFormBackground)) {
    const bool highlight = context.HighlightRequiredFields &&
                           (Required || (context.InAtLeastOneRule && context.InAtLeastOneRule(*this)));
    canvas.Brush = TBrush{kit::colorFromBGR(highlight ? 0xFFE0FF : context.FieldBackgroundColor), TBrushStyle::bsSolid};
    canvas.FillRect(Bounds);
  }
  if (NameView) {
    // Indexed by kind in the order of the enum; the bound keeps an unknown kind from the file
    // inside the table.
    static const quint32 backgrounds[] = {0xD0FFFF, 0xFFE0FF, 0xD0FFD0, 0xA0AAFC};
    canvas.Brush = TBrush{kit::colorFromBGR(backgrounds[qBound(0, int(Kind), 3)]), TBrushStyle::bsSolid};
    canvas.TextOut(Origin.x(), Origin.y(), Name());
    return;
  }
  canvas.Brush.Style = TBrushStyle::bsClear;
  // Five device pixels on either side, 50 units at the default scale, so that glyphs reaching
  // slightly past the bounds are not cut off.
  const int widen = int(std::lround(5 * context.UnitsPerDevicePixel));
  TFormDrawContext::ClipTo(canvas, Bounds.adjusted(-widen, 0, widen, 0));

  if (Kind == TFieldKind::Circle) {
    const QString text = Value.trimmed();
    if (!(context.Print && context.FieldsOnly)) {
      if (!context.Print && !IsReadOnly()) canvas.Font.Color = kit::colorFromBGR(0xFF0000);
      canvas.TextOut(Origin.x(), Origin.y(), text);
    }
    // Released before the ellipse, which extends beyond the text and would otherwise be clipped to
    // the field.
    TFormDrawContext::ClipRestore(canvas);
    // On screen an uncircled choice still gets its ring, in white; in print only a circled one
    // does.
    if (Circled || !context.Print) {
      const int width = canvas.TextWidth(Value);
      const int height = canvas.TextHeight(QStringLiteral("W"));
      canvas.Pen = TPen{8, Circled ? QColor(Qt::black) : QColor(Qt::white), Qt::SolidLine};
      canvas.Brush.Style = TBrushStyle::bsClear;
      canvas.Ellipse(Origin.x() - 16, Origin.y() - 16, Origin.x() + width + 24, Origin.y() + height + 16);
    }
    return;
  }

  QString text;
  if (IsCheckLike()) text = Value.isEmpty() ? QString() : QStringLiteral("X");
  else text = CharLimit >= 1 ? Value.left(CharLimit) : Value;
  const int width = canvas.TextWidth(text);
  if (width > Bounds.width() && !text.isEmpty()) {
    // Squeezed: each character's step shortened alike.
    const int shorten = int(std::ceil(double(width - Bounds.width()) / double(text.size())));
    int x = Origin.x();
    for (const QChar c : text) {
      canvas.TextOut(x, Origin.y(), QString(c));
      x += canvas.TextWidth(QString(c)) - shorten;
    }
  } else if (!text.isEmpty()) {
    canvas.TextOut(Origin.x(), Origin.y(), text);
  }
  TFormDrawContext::ClipRestore(canvas);
}
