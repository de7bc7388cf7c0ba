/*
 * Paints a combo box by itself while its style is active and leaves the painting to QComboBox
 * otherwise. Style setters call back into Recreate or update, which choose the list delegate,
 * place the line edit and repaint. Opening the popup prepares a background pixmap that the item
 * delegate copies from, and the delegate reports the row under the mouse back for the face. Text
 * typed in the edit goes through the auto search, which selects an item and completes the text.
 */
#include "controls/XPComboBox.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

#include "controls/ColorConvert.h"
#include "foundation/EventGuard.h"
#include "controls/XPComboItemDelegate.h"
#include "controls/XPGraphUtil.h"

TxpComboBox::TxpComboBox(QWidget* parent) : QComboBox(parent) {
  setAttribute(Qt::WA_Hover);
  // Must exist before SetStyle below, which ends in Recreate and may hand this delegate to the
  // view.
  plainDelegate_ = new QStyledItemDelegate(this);
  style_.OnRecreate = [this] { Recreate(); };
  style_.OnRepaint = [this] { update(); };
  SetStyle(TComboBoxStyle::csDropDown);
  // Hover events let the view mark the row under the mouse, the state the delegate reads for hot
  // tracking.
  view()->viewport()->setAttribute(Qt::WA_Hover);
  Recreate();
}

// The callbacks capture this, so they are cleared before the members and the base class are torn
// down.
TxpComboBox::~TxpComboBox() {
  style_.OnRecreate = nullptr;
  style_.OnRepaint = nullptr;
}

// The line edit is a widget of its own, so its focus is asked for separately.
bool TxpComboBox::FrameActive() const {
  return hasFocus() || mouseInside_ || (lineEdit() && lineEdit()->hasFocus());
}

QColor TxpComboBox::Resolved(quint32 color) const { return kit::colorFromStored(color, palette()); }

QStringList TxpComboBox::Items() const {
  QStringList items;
  for (int i = 0; i < count(); ++i) items << itemText(i);
  return items;
}

void TxpComboBox::SetStyle(TComboBoxStyle value) {
  comboStyle_ = value;
  const bool editable = value == TComboBoxStyle::csDropDown || value == TComboBoxStyle::csSimple;
  setEditable(editable);
  if (editable) {
    // Qt's completer would compete with TextEdited for the text, and NoInsert keeps Enter from
    // adding typed text to the items.
    setCompleter(nullptr);
    setInsertPolicy(NoInsert);
    // setEditable may keep the present edit; connecting it again would run the search twice for
    // each key. The QPointer turns null when an edit is destroyed, so a later one is recognised as
    // new.
    if (connectedEdit_ != lineEdit()) {
      connectedEdit_ = lineEdit();
      lineEdit()->installEventFilter(this);
      connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) { GuardEvent([&] { TextEdited(t); }); });
    }
  }
  Recreate();
}

void TxpComboBox::SetItemHeight(int value) {
  itemHeight_ = value;
  Recreate();
}

void TxpComboBox::SetColor(quint32 value) {
  color_ = value;
  update();
}

// Applies what depends on the style. Setting a new painting delegate also makes the view lay out
// its rows again, which is how a changed item height takes effect.
void TxpComboBox::Recreate() {
  view()->setItemDelegate(style_.Active() ? static_cast<QAbstractItemDelegate*>(new TxpComboItemDelegate(*this))
                                          : plainDelegate_);
  PlaceEdit();
  update();
}

// The first picture's width stands for the whole list; it sets the space kept free to the left of
// the face.
int TxpComboBox::ImageWidth() const {
  return style_.Images().isEmpty() ? 0 : style_.Images().first().width();
}

// A QRect made of two points includes both, so the button is ButtonWidth() + 1 pixels wide. At
// width 100 and button width 20 it covers x 78 to 98, inside the frame at 99.
QRect TxpComboBox::ButtonRect() const {
  return QRect(QPoint(width() - style_.ButtonWidth() - 2, 1), QPoint(width() - 2, height() - 2));
}

// The room left inside the frame by picture and button. At width 100, with 16-pixel pictures and
// button width 20, it runs from x 1 + 20 = 21 to 98 - 21 = 77, right before the button.
QRect TxpComboBox::FaceRect() const {
  QRect r = rect().adjusted(1, 1, -1, -1);
  if (!style_.Images().isEmpty()) r.setLeft(r.left() + ImageWidth() + 4);
  if (comboStyle_ != TComboBoxStyle::csSimple) r.setRight(r.right() - style_.ButtonWidth() - 1);
  return r;
}

void TxpComboBox::PlaceEdit() {
  if (!lineEdit()) return;
  if (style_.Active())
    lineEdit()->setGeometry(FaceRect().adjusted(2, 1, -1, -1));
}

void TxpComboBox::resizeEvent(QResizeEvent* e) {
  // The base class places the line edit for the native look, so PlaceEdit has to come after it.
  QComboBox::resizeEvent(e);
  PlaceEdit();
}

// The delegate calls this while painting, so an unchanged index returns early and doesn't request
// another repaint of the face.
void TxpComboBox::SetHotItem(int index) {
  if (index == hotItem_) return;
  hotItem_ = index;
  update();
}

// The viewport has its final size once the base class has shown the popup, so the background is
// drawn after that call. Until then the pixmap is null and rows fall back to the plain colour.
void TxpComboBox::showPopup() {
  dropped_ = true;
  listBackground_ = QPixmap();
  QComboBox::showPopup();
  const QSize size = view()->viewport()->size();
  if (style_.Active() && style_.BGStyle() != TComboBGStyle::cbgsNone && !size.isEmpty()) {
    listBackground_ = QPixmap(size);
    QPainter p(&listBackground_);
    const QRect r(QPoint(0, 0), size);
    switch (style_.BGStyle()) {
      case TComboBGStyle::cbgsGradient:
        XPGraphUtil::GradientFill(p, r, Resolved(style_.BGStartColor()), 60, style_.BGGradientFillDir(),
                                  Resolved(style_.BGEndColor()));
        break;
      case TComboBGStyle::cbgsTiledImage:
        // Without a picture, both image styles fill with the control's colour.
        if (style_.BGImage().isNull())
          p.fillRect(r, Resolved(color_));
        else
          XPGraphUtil::Tile(p, r, style_.BGImage());
        break;
      case TComboBGStyle::cbgsStretchedImage:
        if (style_.BGImage().isNull())
          p.fillRect(r, Resolved(color_));
        else
          p.drawPixmap(r, style_.BGImage());
        break;
      case TComboBGStyle::cbgsNone: break;
    }
  }
  update();
}

// Forgetting the hot item brings the face back to the current text, and the background is freed
// until the next opening.
void TxpComboBox::hidePopup() {
  QComboBox::hidePopup();
  dropped_ = false;
  hotItem_ = -1;
  listBackground_ = QPixmap();
  update();
}

void TxpComboBox::PaintFrame(QPainter& p) {
  const bool active = FrameActive();
  p.setBrush(Qt::NoBrush);
  p.setPen(Resolved(active ? style_.ActiveBorderColor() : style_.InActiveBorderColor()));
  // A one-pixel pen draws one pixel beyond the given size, so width and height are reduced by 1 to
  // stay inside the widget.
  p.drawRect(0, 0, width() - 1, height() - 1);
  if (comboStyle_ != TComboBoxStyle::csSimple) {
    const QRect b = ButtonRect();
    const QColor buttonColor = Resolved(active ? style_.ActiveButtonColor() : style_.InActiveButtonColor());
    QColor arrow = Qt::black;
    if (style_.ButtonStyle() == TxpComboButtonStyle::cbsFlat) {
      p.setPen(active ? Resolved(style_.ActiveBorderColor()) : Resolved(color_));
      p.drawLine(b.left(), b.top(), b.left(), b.bottom());
      p.fillRect(b.adjusted(1, -1, 1, 1), buttonColor);
    } else {
      p.fillRect(b, Resolved(color_));
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setPen(XPGraphUtil::Darken(buttonColor, 20));
      p.setBrush(buttonColor);
      p.drawRoundedRect(b.adjusted(0, 0, -1, -1), 2, 2);
      p.setBrush(Qt::NoBrush);
      XPGraphUtil::GradientFill(p, b.adjusted(2, 2, -2, -2), buttonColor, 5, TFillDirection::fdTopToBottom,
                                XPGraphUtil::Darken(buttonColor, 10));
      arrow = kit::colorFromBGR(0x800000);
    }
    // The arrow is three rows of 5, 3 and 1 pixels. For a button from x 78 to 98, x0 is (78 + 98 +
    // 1 - 5) / 2 = 86, so the top row spans 86 to 90 around the centre 88.
    const int x0 = (b.left() + b.right() + 1 - 5) / 2;
    const int y0 = (b.top() + b.bottom() + 1) / 2;
    p.setPen(arrow);
    p.drawLine(x0, y0, x0 + 4, y0);
    p.drawLine(x0 + 1, y0 + 1, x0 + 3, y0 + 1);
    p.drawPoint(x0 + 2, y0 + 2);
  }
  if (!style_.Images().isEmpty()) {
    const QRect area(1, 1, ImageWidth() + 4, height() - 2);
    p.fillRect(area, Resolved(color_));
    // Pictures go by item index. With nothing selected DefaultImageIndex is used, for an item
    // beyond the pictures DefaultListImageIndex; if that is -1 too, no picture is drawn.
    int image = currentIndex();
    if (image < 0 || image >= style_.Images().size())
      image = currentIndex() < 0 ? style_.DefaultImageIndex() : style_.DefaultListImageIndex();
    if (image >= 0 && image < style_.Images().size()) {
      QPixmap pm = style_.Images()[image];
      if (!isEnabled()) pm = QPixmap::fromImage(XPGraphUtil::Greyscale(pm.toImage()));
      p.drawPixmap(2, (height() - pm.height()) / 2, pm);
    }
  }
}

void TxpComboBox::PaintFace(QPainter& p) {
  const QRect face = FaceRect();
  p.fillRect(face.adjusted(-1, -1, 1, 1) & rect().adjusted(1, 1, -1, -1), Resolved(color_));
  const bool listStyle = comboStyle_ == TComboBoxStyle::csDropDownList ||
                         comboStyle_ == TComboBoxStyle::csOwnerDrawFixed ||
                         comboStyle_ == TComboBoxStyle::csOwnerDrawVariable;
  // In the other styles the line edit shows the text.
  if (!listStyle) return;
  // While the list is open the face previews the hot item's text; the current index stays as it
  // is.
  const bool hot = dropped_ && style_.HotTrack() && hotItem_ >= 0;
  if (hasFocus() && !dropped_)
    XPGraphUtil::GradientFill(p, face, Resolved(style_.SelStartColor()), face.width() / 2, style_.SelGradientFillDir(),
                              Resolved(style_.SelEndColor()));
  const QString text = hot ? itemText(hotItem_) : currentText();
  // Only the left edge and width of r are used: the text is inset 6 pixels on the left and 5 on
  // the right, and centred over the full height of the face.
  const QRect r = face.adjusted(3 + 1 + 2, 3 + 1 - 3, -(3 + 2), 0);
  p.setFont(font());
  p.setPen(isEnabled() ? palette().color(QPalette::Text) : palette().color(QPalette::Disabled, QPalette::Text));
  p.drawText(QRect(r.left(), face.top(), r.width(), face.height()), Qt::AlignVCenter | Qt::TextSingleLine,
             p.fontMetrics().elidedText(text, Qt::ElideRight, r.width()));
}

void TxpComboBox::paintEvent(QPaintEvent* e) {
  if (!style_.Active()) {
    QComboBox::paintEvent(e);
    return;
  }
  GuardEvent([&] {
    QPainter p(this);
    // The face fill reaches one pixel past the face, onto the button's left column, so the frame
    // and button have to be painted after it.
    PaintFace(p);
    PaintFrame(p);
  });
}

void TxpComboBox::enterEvent(QEnterEvent* e) {
  mouseInside_ = true;
  update();
  QComboBox::enterEvent(e);
}

void TxpComboBox::leaveEvent(QEvent* e) {
  mouseInside_ = false;
  update();
  QComboBox::leaveEvent(e);
}

void TxpComboBox::focusInEvent(QFocusEvent* e) {
  QComboBox::focusInEvent(e);
  update();
}

void TxpComboBox::focusOutEvent(QFocusEvent* e) {
  QComboBox::focusOutEvent(e);
  if (isEditable() && style_.Active()) {
    // Text that matches an item becomes a real selection when the focus leaves; a negative result
    // leaves text and index alone.
    const int exact = TComboAutoSearch::ExactItem(Items(), currentText());
    if (exact >= 0 && exact != currentIndex()) setCurrentIndex(exact);
  }
  update();
}

// Just watches the edit's focus to repaint the frame; the event itself goes on to the base class.
bool TxpComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
  return QComboBox::eventFilter(watched, event);
}

void TxpComboBox::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange) update();
  QComboBox::changeEvent(e);
}

// Runs on textEdited, which Qt sends for the user's edits and not for setText, so the completed
// text doesn't start another search.
void TxpComboBox::TextEdited(const QString& text) {
  if (completing_ || !style_.Active() || !style_.AutoSearch()) return;
  const auto found = autoSearch_.Typed(Items(), text, lineEdit()->cursorPosition());
  if (!found) return;
  completing_ = true;
  // Selecting the item puts its text in the edit and drops any selection there, so the text and
  // selection are set afterwards.
  setCurrentIndex(found->Index);
  lineEdit()->setText(found->Text);
  // The negative length selects backwards from the end and leaves the cursor at SelStart, so the
  // next key replaces the completed tail. With 6 characters and SelStart 2 this is setSelection(6,
  // -4).
  lineEdit()->setSelection(int(found->Text.size()), found->SelStart - int(found->Text.size()));
  completing_ = false;
}
