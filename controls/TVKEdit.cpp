#include "controls/TVKEdit.h"

#include <QCoreApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

#include "controls/ColorConvert.h"
#include "foundation/EventGuard.h"

namespace {

// Answers the password character the edit was given.
class PasswordCharStyle : public QProxyStyle {
 public:
  explicit PasswordCharStyle(const QChar& c) : c_(c) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_LineEdit_PasswordCharacter && !c_.isNull()) return c_.unicode();
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }

 private:
  const QChar& c_;
};

}  // namespace

TTVKEdit::TTVKEdit(QWidget* parent) : QLineEdit(parent), cueFont_(QStringLiteral("Arial")) {
  style_ = std::make_unique<PasswordCharStyle>(passwordChar_);
  setStyle(style_.get());
  SetCtl3D(false);
}

TTVKEdit::~TTVKEdit() { setStyle(nullptr); }

void TTVKEdit::SetCueBannerText(const QString& text) {
  cueText_ = text;
  repaint();
}

void TTVKEdit::SetCueBannerActive(bool value) {
  cueActive_ = value;
  repaint();
}

void TTVKEdit::SetCueBannerFont(const QFont& font) {
  cueFont_ = font;
  repaint();
}

void TTVKEdit::SetCueBannerFontColor(quint32 color) {
  cueColor_ = color;
  repaint();
}

void TTVKEdit::SetPasswordChar(QChar c) {
  passwordChar_ = c;
  // The edit reads its password character from the style when the style changes.
  QEvent styleChange(QEvent::StyleChange);
  QCoreApplication::sendEvent(this, &styleChange);
  setEchoMode(c.isNull() ? Normal : Password);
  update();
}

void TTVKEdit::SetCtl3D(bool value) {
  ctl3D_ = value;
  // Flat: the border is painted here; the text keeps clear of it.
  setFrame(value);
  setTextMargins(value ? QMargins() : QMargins(1, 1, 1, 1));
  update();
}

bool TTVKEdit::CueShown() const {
  auto blankOrControl = [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; };
  bool cueHasText = false;
  for (QChar c : cueText_)
    if (!blankOrControl(c)) cueHasText = true;
  return cueActive_ && cueHasText && text().isEmpty();
}

void TTVKEdit::paintEvent(QPaintEvent* e) {
  QLineEdit::paintEvent(e);
  GuardEvent([&] {
    // Only the border and the cue: the edit has drawn its own text, scrolled and selected.
    QPainter p(this);
    p.setPen(kit::colorFromBGR(borderColor_));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, width() - 1, height() - 1);
    if (!CueShown()) return;
    const QRect r(2, 2, width() - 4, height() - 4);
    p.setClipRect(r);
    p.setFont(cueFont_);
    p.setPen(kit::colorFromBGR(cueColor_));
    p.drawText(QPoint(2, 2 + QFontMetrics(cueFont_).ascent()), cueText_);
  });
}

void TTVKEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  repaint();
}
