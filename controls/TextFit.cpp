/*
 * Works out the pixel width a widget or window needs for its text from font metrics plus the space
 * around the text. WidthForWholeText picks the calculation by widget type. For a line edit it
 * relies on TextRoomOf to learn how much of the present width is not available to text, and for a
 * masked one it also measures the widest text the mask could hold.
 */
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

// Doubled ampersands are parked as \x01 first, so that removing the single ones does not take them
// too: "Save && &Exit" becomes "Save & Exit".
QString withoutMnemonics(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return text;
}

// The widest of the characters at the font.
QChar widestOf(const QFontMetrics& fm, const QString& characters) {
  // The characters must not be empty, since front() needs one; on a tie the earlier character
  // stays.
  QChar widest = characters.front();
  for (const QChar c : characters)
    if (fm.horizontalAdvance(c) > fm.horizontalAdvance(widest)) widest = c;
  return widest;
}

// The input mask filled with the widest character each position takes: the room a masked
// edit needs for any text it accepts, not only for its blanks.
QString widestMaskFill(const QLineEdit& edit) {
  // Only the part before the first ';' describes positions; what follows names the blank
  // character.
  const QString mask = edit.inputMask().section(QLatin1Char(';'), 0, 0);
  const QFontMetrics fm = edit.fontMetrics();
  const QString digits = QStringLiteral("0123456789");
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // Found once for the mask, not once per position.
  const QChar digit = widestOf(fm, digits), hex = widestOf(fm, digits + QStringLiteral("ABCDEF")),
              bit = widestOf(fm, QStringLiteral("01")), letter = widestOf(fm, letters),
              alphanumeric = widestOf(fm, letters + digits);
  QString fill;
  for (int i = 0; i < mask.size(); ++i) {
    const QChar c = mask[i];
    switch (c.unicode()) {
      case '9': case '0': case 'D': case 'd': case '#': fill += digit; break;
      case 'H': case 'h': fill += hex; break;
      case 'B': case 'b': fill += bit; break;
      case 'A': case 'a': fill += letter; break;
      case 'N': case 'n': case 'X': case 'x': fill += alphanumeric; break;
      // Case switches and reserved characters take up no position in the text, so they add no
      // width.
      case '>': case '<': case '!': case '[': case ']': case '{': case '}': break;
      case '\\':
        // A backslash makes the next mask character a literal, so it is added as it stands and
        // skipped by the loop; a backslash at the very end adds nothing.
        if (i + 1 < mask.size()) fill += mask[++i];
        break;
      default: fill += c;
    }
  }
  return fill;
}

}  // namespace

int WidthForCaption(const QWidget& window) {
  // The title bar's icon, its three buttons and its margins, as the common window
  // managers draw them.
  constexpr int kTitleBarFurniture = 112;
  const QString caption = window.windowTitle();
  if (caption.isEmpty()) return 0;
  QFont bold = window.font();
  // Measured in bold so that a title bar with a bold caption still has room for it.
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(caption) + kTitleBarFurniture;
}

int TextRoomOf(const QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.rect = edit.rect();
  // A frameless edit gets a line width of 0, or the style would deduct a border that is not drawn.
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
    // The difference between width and contents rectangle is the frame and contents margins. With
    // text 80, width 100, contents 96 and margin 3, the result is 80 + 4 + 6 = 90.
    return text + label->width() - label->contentsRect().width() + 2 * label->margin();
  }
  // The size hint of these two already covers the indicator beside the caption.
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
    int text = edit->fontMetrics().horizontalAdvance(edit->displayText());
    // The wider of the two counts, so a masked edit that is still blank gets room for what may be
    // typed later.
    if (!edit->inputMask().isEmpty()) text = std::max(text, edit->fontMetrics().horizontalAdvance(widestMaskFill(*edit)));
    // Width less text room is what surrounds the text: at width 120 with room 108, a text of 150
    // needs 162.
    return text + edit->width() - TextRoomOf(*edit);
  }
  return 0;
}
