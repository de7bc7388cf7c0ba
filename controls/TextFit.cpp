#include "controls/TextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace {

// The edit's own margin on each side of its text.
constexpr int kLineEditTextMargin = 2;

QString withoutMnemonics(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return text;
}

}  // namespace

int TextRoomOf(const QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.rect = edit.rect();
  option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
  const QMargins margins = edit.textMargins();
  return contents.width() - margins.left() - margins.right() - 2 * kLineEditTextMargin;
}

int WidthForWholeText(const QWidget& widget) {
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    if (label->wordWrap() || label->text().isEmpty()) return 0;
    const int text = label->fontMetrics().horizontalAdvance(withoutMnemonics(label->text()));
    return text + label->width() - label->contentsRect().width() + 2 * label->margin();
  }
  if (qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget))
    return widget.sizeHint().width();
  if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
    const QStyle* style = button->style();
    const int text = button->fontMetrics().horizontalAdvance(withoutMnemonics(button->text()));
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    return text + icon + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
    const int text = edit->fontMetrics().horizontalAdvance(edit->displayText());
    return text + edit->width() - TextRoomOf(*edit);
  }
  return 0;
}
