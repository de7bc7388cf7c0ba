#include "output/forms/FormField.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "controls/ColorConvert.h"
#include "foundation/Rounding.h"
#include "output/forms/FormDrawContext.h"
#include "output/forms/FormFont.h"

TFormField::TFormField(const TFieldItem& record) {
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
  SetName(record.Name);
}

void TFormField::SetName(const QString& name) {
  name_ = name;
  const QString trimmed = name.trimmed();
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

QFont FieldFont(const TFormField& field, const TFormDrawContext& context) {
  int height = field.Bounds.height() + 3;
  QString family = QStringLiteral("Courier New");
  if (field.Kind == TFieldKind::Circle) {
    height = 138;
    if (context.UseCircleFieldFont) {
      family = context.CircleFieldFontName;
      height = context.CircleFieldFontHeight;
    }
  }
  if (context.OutsideOutput) height = -int(RoundHalfAway(height * 0.85));
  return FormFont(family, height, field.Bold && field.Kind != TFieldKind::Circle);
}

int FieldCharLimit(const TFormField& field, const QFont& font) {
  if (field.Kind == TFieldKind::Circle) return int(field.Value.size());
  const QFontMetricsF metrics(font);
  double used = 0;
  int count = 0;
  for (const QChar c : field.Value) {
    used += metrics.horizontalAdvance(c);
    if (used > field.Bounds.width()) break;
    ++count;
  }
  return count;
}

void TFormField::Draw(QPainter& painter, const TFormDrawContext& context) const {
  painter.save();
  const QFont font = FieldFont(*this, context);
  painter.setFont(font);
  painter.setPen(Qt::black);
  CharLimit = FieldCharLimit(*this, font);
  if (!context.Print && Kind != TFieldKind::Circle && !(IsReadOnly() && context.ReadOnlysGetFormBackground)) {
    const bool highlight = context.HighlightRequiredFields &&
                           (Required || (context.InAtLeastOneRule && context.InAtLeastOneRule(*this)));
    painter.fillRect(Bounds, kit::colorFromBGR(highlight ? 0xFFE0FF : context.FieldBackgroundColor));
  }
  if (NameView) {
    static const quint32 backgrounds[] = {0xD0FFFF, 0xFFE0FF, 0xD0FFD0, 0xA0AAFC};
    const QString text = Name();
    const QRectF cell(Origin, QSizeF(FormTextWidth(font, text), FormTextHeight(font)));
    painter.fillRect(cell, kit::colorFromBGR(backgrounds[qBound(0, int(Kind), 3)]));
    FormTextOut(painter, Origin, text);
    painter.restore();
    return;
  }
  const int widen = int(std::lround(5 * context.UnitsPerDevicePixel));
  painter.setClipRect(Bounds.adjusted(-widen, 0, widen, 0), Qt::IntersectClip);

  if (Kind == TFieldKind::Circle) {
    const QString text = Value.trimmed();
    if (!(context.Print && context.FieldsOnly)) {
      if (!context.Print && !IsReadOnly()) painter.setPen(kit::colorFromBGR(0xFF0000));
      FormTextOut(painter, Origin, text);
    }
    if (Circled || !context.Print) {
      painter.setClipping(false);
      QPen pen(Circled ? QColor(Qt::black) : QColor(Qt::white));
      pen.setWidth(8);
      painter.setPen(pen);
      painter.setBrush(Qt::NoBrush);
      const double width = FormTextWidth(font, Value);
      const double wHeight = FormTextHeight(font);
      painter.drawEllipse(QRectF(QPointF(Origin.x() - 16, Origin.y() - 16),
                                 QPointF(Origin.x() + width + 24, Origin.y() + wHeight + 16)));
    }
    painter.restore();
    return;
  }

  QString text;
  if (IsCheckLike()) text = Value.isEmpty() ? QString() : QStringLiteral("X");
  else text = CharLimit >= 1 ? Value.left(CharLimit) : Value;
  const double width = FormTextWidth(font, text);
  if (width > Bounds.width() && !text.isEmpty()) {
    // Squeezed: each character's step shortened alike.
    const double shorten = std::ceil((width - Bounds.width()) / double(text.size()));
    const QFontMetricsF metrics(font);
    double x = Origin.x();
    for (const QChar c : text) {
      FormTextOut(painter, QPointF(x, Origin.y()), QString(c));
      x += metrics.horizontalAdvance(c) - shorten;
    }
  } else if (!text.isEmpty()) {
    FormTextOut(painter, Origin, text);
  }
  painter.restore();
}
