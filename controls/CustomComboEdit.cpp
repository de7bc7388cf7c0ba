/*
 * Adds a button, a drop-down window and input checks to a line edit. A button click or the
 * shortcut key reaches ButtonClick, which opens the pop-up through PopupDropDown or ends it
 * through PopupCloseUp; an accepted value passes AcceptPopup and then AcceptValue before it
 * becomes the text. The popupVisible_ flag steers the rest: it decides where keys and text changes
 * go, and while the pop-up is open the field filters the application's events to notice presses
 * elsewhere.
 */
#include "controls/CustomComboEdit.h"

#include <QApplication>
#include <QClipboard>
#include <climits>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include "controls/ClickSwallower.h"
#include "controls/EditButton.h"
#include "foundation/EventGuard.h"
#include "controls/PopupWindow.h"

namespace {

// A small downward arrow on a see-through (fuchsia) ground.
QPixmap dropDownArrow() {
  QImage image(9, 6, QImage::Format_RGB32);
  image.fill(qRgb(255, 0, 255));
  // Row 0 spans x 1 to 7 and each further row loses a pixel on both sides, down to the single
  // pixel x 4 in row 3.
  for (int row = 0; row < 4; ++row)
    for (int x = 1 + row; x <= 7 - row; ++x) image.setPixel(x, 1 + row, qRgb(0, 0, 0));
  return QPixmap::fromImage(image);
}

// Three 2 x 2 dots on a white ground, spread over the width.
QPixmap ellipsisDots(int width) {
  const int w = qMax(1, width);
  QImage image(w, 4, QImage::Format_RGB32);
  image.fill(qRgb(255, 255, 255));
  // For a width of 15 the gap is 3 and the dots start at x 1, 6 and 11. Below 8 pixels the start
  // turns negative, which is why the loop checks x before it sets a pixel.
  const int gap = qBound(1, (w - 6) / 2, 3);
  int x = (w - 6 - 2 * gap) / 2;
  for (int dot = 0; dot < 3; ++dot, x += 2 + gap)
    for (int dx = 0; dx < 2; ++dx)
      for (int dy = 1; dy < 3; ++dy)
        if (x + dx >= 0 && x + dx < w) image.setPixel(x + dx, dy, qRgb(0, 0, 0));
  return QPixmap::fromImage(image);
}

}  // namespace

TCustomComboEdit::TCustomComboEdit(QWidget* parent) : QLineEdit(parent) {
  buttonHolder_ = new QWidget(this);
  buttonHolder_->resize(21, 17);
  buttonHolder_->setCursor(Qt::ArrowCursor);
  button_ = new TEditButton(this, buttonHolder_);
  button_->setVisible(true);
  button_->OnClick = [this] { ButtonClick(); };
  connect(this, &QLineEdit::textChanged, this, [this] { GuardEvent([this] { Change(); }); });
  resize(width(), 21);
  // Typed and pasted text pass the control's checks; dropped text would slip past them.
  setAcceptDrops(false);
  UpdateControls();
  constructed_ = true;
}

// The pop-up may still be open, so the application filter is taken off here, and a late click must
// not reach a control that is being torn down.
TCustomComboEdit::~TCustomComboEdit() {
  if (qApp) qApp->removeEventFilter(this);
  button_->OnClick = nullptr;
}

QString TCustomComboEdit::ButtonHint() const { return button_->toolTip(); }
void TCustomComboEdit::SetButtonHint(const QString& hint) { button_->setToolTip(hint); }

void TCustomComboEdit::SetButtonWidth(int value) {
  if (value == buttonWidth_) return;
  if (constructed_ && value >= width()) return;
  buttonWidth_ = value;
  UpdateControls();
  // The ellipsis is drawn to fit the button, so a new width needs a new picture.
  RecreateGlyph();
}

void TCustomComboEdit::SetDirectInput(bool value) {
  directInput_ = value;
  ApplyWritability();
}

void TCustomComboEdit::SetReadOnly(bool value) {
  if (value == readOnly_) return;
  readOnly_ = value;
  ApplyWritability();
}

// The edit's own read-only state is derived from the two flags, so calling this also lifts the
// temporary lock that PopupDropDown puts on.
void TCustomComboEdit::ApplyWritability() { QLineEdit::setReadOnly(readOnly_ || !directInput_); }

void TCustomComboEdit::SetEditAlignment(TAlignment value) {
  if (value == editAlignment_) return;
  editAlignment_ = value;
  setAlignment(ToQtAlignment(value) | Qt::AlignVCenter);
}

QPixmap TCustomComboEdit::Glyph() const { return button_->Glyph(); }

void TCustomComboEdit::SetGlyph(const QPixmap& glyph) {
  button_->SetGlyph(glyph);
  // Marks the picture as the caller's, so that RecreateGlyph no longer replaces it.
  glyphKind_ = TGlyphKind::gkCustom;
}

int TCustomComboEdit::NumGlyphs() const { return button_->NumGlyphs(); }

void TCustomComboEdit::SetNumGlyphs(int value) {
  // Only a custom glyph takes the caller's count; for the other kinds it is fixed by the picture
  // the class supplies.
  switch (glyphKind_) {
    case TGlyphKind::gkDropDown:
    case TGlyphKind::gkEllipsis: value = 1; break;
    case TGlyphKind::gkDefault: value = defaultNumGlyphs_; break;
    case TGlyphKind::gkCustom: break;
  }
  button_->SetNumGlyphs(value);
}

void TCustomComboEdit::SetGlyphKind(TGlyphKind value) {
  if (value == glyphKind_) return;
  glyphKind_ = value;
  // The picture comes first because the default width is measured from it. A default glyph can
  // only widen the button, whereas a drop-down arrow sets the width outright.
  RecreateGlyph();
  if (glyphKind_ == TGlyphKind::gkDefault && !button_->Glyph().isNull()) {
    SetButtonWidth(qMax(DefaultGlyphButtonWidth(), buttonWidth_));
  } else if (glyphKind_ == TGlyphKind::gkDropDown) {
    SetButtonWidth(DropDownButtonWidth());
  }
}

void TCustomComboEdit::RecreateGlyph() {
  switch (glyphKind_) {
    case TGlyphKind::gkDefault: {
      const QPixmap bitmap = DefaultBitmap();
      // Without a class bitmap the button keeps the glyph it already has.
      if (!bitmap.isNull()) {
        button_->SetGlyph(bitmap);
        button_->SetNumGlyphs(defaultNumGlyphs_);
      }
      break;
    }
    case TGlyphKind::gkDropDown:
      button_->SetGlyph(dropDownArrow());
      button_->SetNumGlyphs(1);
      break;
    case TGlyphKind::gkEllipsis:
      button_->SetGlyph(ellipsisDots(buttonWidth_ - 6));
      button_->SetNumGlyphs(1);
      break;
    case TGlyphKind::gkCustom: break;
  }
}

// Places the button inside the frame at the right edge and reserves its room in the text margin.
// In a field 100 wide with a frame of 2 and a button of 21, the holder starts at x 77 and the
// margin is 23.
void TCustomComboEdit::UpdateControls() {
  const int frame = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
  const int w = buttonWidth_;
  const bool shown = w >= 2;
  buttonHolder_->setVisible(shown);
  buttonHolder_->setGeometry(width() - w - frame, frame, qMax(0, w), qMax(0, height() - 2 * frame));
  button_->setGeometry(0, 0, qMax(0, w), buttonHolder_->height());
  setTextMargins(0, 0, shown ? w + 2 : 0, 0);
}

int TCustomComboEdit::DefaultGlyphButtonWidth() const {
  // The glyph is a strip of equal images: 32 pixels holding 2 images give 32 / 2 + 6 = 22.
  return button_->Glyph().width() / qMax(1, button_->NumGlyphs()) + 6;
}

int TCustomComboEdit::DropDownButtonWidth() const {
  return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

int TCustomComboEdit::MinimumHeight() const {
  constexpr int kBorderHeight = 1;
  const int charHeight = qMin(QFontMetrics(QApplication::font()).height(), fontMetrics().height());
  return charHeight + 4 * kBorderHeight + 1;
}

bool TCustomComboEdit::TakeFocus(Qt::FocusReason reason) {
  if (!hasFocus() && focusPolicy() != Qt::NoFocus && isEnabled() && isVisible()) setFocus(reason);
  return hasFocus();
}

void TCustomComboEdit::RefuseExit(const std::exception_ptr& error, const std::function<void()>& after) {
  TakeFocus(Qt::OtherFocusReason);
  auto* swallower = new TClickSwallower(this);
  // The zero timer fires once control is back in the event loop. If the field is destroyed before
  // that, the call is dropped and the swallower goes with its parent.
  QTimer::singleShot(0, this, [this, swallower, error, after] {
    // Presses must work again before the error is shown; the focus is then claimed a second time
    // because showing the error may have moved it.
    delete swallower;
    ShowEventError(error);
    TakeFocus(Qt::OtherFocusReason);
    if (after) after();
  });
}

void TCustomComboEdit::resizeEvent(QResizeEvent* e) {
  // Too low a field would cut its text: it keeps the lowest height that shows a line.
  const int lowest = MinimumHeight();
  // The corrected size brings a resize event of its own, and that one does the layout.
  if (height() < lowest) {
    resize(width(), lowest);
    return;
  }
  QLineEdit::resizeEvent(e);
  UpdateControls();
}

void TCustomComboEdit::SelectAll() {
  if (directInput_) selectAll();
}

void TCustomComboEdit::SetPopup(TPopupWindow* popup) {
  if (popup_ == popup) return;
  // The previous pop-up must not go on closing this field. Neither pop-up is deleted here.
  if (popup_) popup_->OnCloseUp = nullptr;
  popup_ = popup;
  if (popup_) popup_->OnCloseUp = [this](bool accept) { PopupCloseUp(accept); };
}

void TCustomComboEdit::ButtonClick() {
  if (readOnly_ && !alwaysEnable_) return;
  if (OnButtonClick) OnButtonClick();
  if (popup_) {
    // A second click on the button takes the pop-up's value, while a press outside drops it.
    if (!popupVisible_)
      PopupDropDown(true);
    else
      PopupCloseUp(true);
  }
}

void TCustomComboEdit::PopupDropDown(bool disableEdit) {
  if (!popup_ || readOnly_ || popupVisible_) return;
  QScreen* scr = screen() ? screen() : QGuiApplication::primaryScreen();
  const QRect area = scr ? scr->geometry() : QRect(0, 0, 1 << 20, 1 << 20);
  const QPoint topLeft = mapToGlobal(QPoint(0, 0));
  const int pw = popup_->width();
  const int ph = popup_->height();
  int y = topLeft.y() + height();
  // QRect::bottom() is the last row inside the screen, hence the + 1. A pop-up that would pass the
  // edge opens above the field.
  if (y + ph > area.bottom() + 1) y = topLeft.y() - ph;
  int x;
  if (popupAlign_ == TPopupAlign::epaRight) {
    // Right edges are lined up first: a field at x 30, 100 wide, with a pop-up of 200 gives -70,
    // so on a screen starting at 0 it falls back to lining up the left edges, x 30.
    x = topLeft.x() - (pw - width());
    if (x < area.left()) x += pw - width();
  } else {
    x = topLeft.x();
    if (x + pw > area.right() + 1) x = topLeft.x() + (width() - pw);
  }
  // When neither alignment fits, the pop-up is pushed back inside the screen, the left edge taking
  // precedence.
  if (x < area.left())
    x = area.left();
  else if (x + pw > area.right() + 1)
    x = area.right() + 1 - pw;

  SetPopupValue(text().isEmpty() ? QVariant() : QVariant(text()));
  TakeFocus(Qt::OtherFocusReason);
  ShowPopup(QPoint(x, y));
  // Raised only after the pop-up is shown: until then PopupCloseUp returns at once, so focus
  // changes during opening cannot close it.
  popupVisible_ = true;
  qApp->installEventFilter(this);
  // Locks only the edit and leaves readOnly_ alone, so that ApplyWritability can restore the right
  // state on closing.
  if (disableEdit) QLineEdit::setReadOnly(true);
}

void TCustomComboEdit::PopupCloseUp(bool accept) {
  if (!popupVisible_) return;
  // Lowers the flag and removes the filter on every way out, exceptions included. Until then the
  // flag stays up, so AcceptValue has to refresh it before it changes the text.
  struct Closed {
    TCustomComboEdit* edit;
    ~Closed() {
      edit->popupVisible_ = false;
      if (qApp) qApp->removeEventFilter(edit);
    }
  } closed{this};
  if (!popup_) {
    // The pop-up went away while open: nothing to take, but the field must not stay
    // locked as it was while the pop-up showed.
    ApplyWritability();
    update();
    return;
  }
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  // Read before hiding, so the value is the one the pop-up held while open.
  QVariant value = GetPopupValue();
  HidePopup();
  TakeFocus(Qt::OtherFocusReason);
  ApplyWritability();
  update();
  // AcceptPopup gets the value by reference and may alter it before it is taken. A read-only field
  // can open its pop-up's button action but never takes a value here.
  if (accept && AcceptPopup(value) && !readOnly_) {
    AcceptValue(value);
    if (hasFocus()) SelectAll();
  }
}

void TCustomComboEdit::ShowPopup(const QPoint& origin) { popup_->ShowAt(origin); }
void TCustomComboEdit::HidePopup() { popup_->HidePopup(); }
void TCustomComboEdit::SetPopupValue(const QVariant& value) { popup_->SetValue(value); }
QVariant TCustomComboEdit::GetPopupValue() const { return popup_->GetValue(); }

void TCustomComboEdit::AcceptValue(const QVariant& value) {
  const QString s = value.toString();
  if (s == text()) return;
  UpdatePopupVisible();
  setText(s);
  // setText clears the modified flag, so it is set afterwards; an equal value returned above and
  // leaves the flag as it was.
  setModified(true);
}

void TCustomComboEdit::Change() {
  if (popupVisible_)
    PopupChange();
  else if (OnChange)
    OnChange();
}

void TCustomComboEdit::DoPaste() {
  if (!directInput_ || readOnly_) return;
  if (maxLength_ <= 0) {
    paste();
    return;
  }
  QString pasted = QGuiApplication::clipboard()->text();
  // Line breaks go before the cut, so that they use up none of the room.
  pasted.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
  insert(pasted.left(RoomForInput()));
}

int TCustomComboEdit::RoomForInput() const {
  if (maxLength_ <= 0) return INT_MAX;
  // Selected text is about to be replaced and counts as room: a limit of 10 with 8 characters, 3
  // of them selected, leaves 5. Text set from code may exceed the limit, hence the floor of 0.
  return qMax(0, maxLength_ - int(text().size()) + int(selectedText().size()));
}

bool TCustomComboEdit::ButtonWidthStored() const {
  switch (glyphKind_) {
    case TGlyphKind::gkDefault:
      // Mirrors SetGlyphKind, which widens the button for a default glyph but does not narrow it
      // below the usual 21.
      if (!button_->Glyph().isNull()) return buttonWidth_ != qMax(21, DefaultGlyphButtonWidth());
      break;
    case TGlyphKind::gkDropDown:
      return buttonWidth_ != DropDownButtonWidth();
    default: break;
  }
  return buttonWidth_ != 21;
}

void TCustomComboEdit::changeEvent(QEvent* e) {
  if (e->type() == QEvent::LayoutDirectionChange && popup_) popup_->setLayoutDirection(layoutDirection());
  QLineEdit::changeEvent(e);
}

// The order matters: an open pop-up sees the key first, then Enter and Escape close it, then the
// shortcut is tried, and only what is left is treated as editing.
void TCustomComboEdit::keyPressEvent(QKeyEvent* e) {
  GuardEvent([&] {
    if (popupVisible_ && PopupKeyDown(e)) {
      e->accept();
      return;
    }
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool escape = e->key() == Qt::Key_Escape;
    if ((enter || escape) && popupVisible_) {
      PopupCloseUp(enter);
      e->accept();
      return;
    }
    // Masking drops the keypad flag, so the shortcut also matches an arrow key that carries it.
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int combined = int(mods) | e->key();
    if (clickKey_ != 0 && combined == clickKey_ && buttonWidth_ > 0) {
      ButtonClick();
      e->accept();
      return;
    }
    const QString typed = e->text();
    // Only a single printable character without a command modifier is held back, so deleting and
    // moving still work in a full field.
    if (maxLength_ > 0 && typed.size() == 1 && typed[0].unicode() >= 32 && !isReadOnly() &&
        !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && RoomForInput() < 1) {
      e->accept();
      return;
    }
    if (e->matches(QKeySequence::Paste)) {
      DoPaste();
      e->accept();
      return;
    }
    if (e->matches(QKeySequence::Cut) && !(directInput_ && !readOnly_)) {
      e->accept();
      return;
    }
    // Enter and Escape with the pop-up closed go on to the window's default and cancel buttons.
    QLineEdit::keyPressEvent(e);
  });
}

void TCustomComboEdit::inputMethodEvent(QInputMethodEvent* e) {
  // QLineEdit would take the method's text even while read-only.
  if (isReadOnly()) {
    e->ignore();
    return;
  }
  const QString committed = e->commitString();
  if (committed.isEmpty()) {
    QLineEdit::inputMethodEvent(e);
    return;
  }
  // The text the method replaces goes first, then each committed character is typed,
  // then the method's new composition (if any) is shown.
  QInputMethodEvent replace;
  replace.setCommitString(QString(), e->replacementStart(), e->replacementLength());
  QLineEdit::inputMethodEvent(&replace);
  for (const QChar c : committed) {
    // Key code 0 without modifiers matches none of the special keys, and a shortcut of 0 is
    // excluded by its own test, so only the character itself counts.
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    keyPressEvent(&key);
  }
  if (!e->preeditString().isEmpty()) {
    QInputMethodEvent preedit(e->preeditString(), e->attributes());
    QLineEdit::inputMethodEvent(&preedit);
  }
  e->accept();
}

// With a pop-up attached, a press that finds the field unfocused only gives it the focus. On a
// focused field it closes an open pop-up without taking the value, then places the caret as usual.
void TCustomComboEdit::mousePressEvent(QMouseEvent* e) {
  bool handled = false;
  GuardEvent([&] {
    if (e->button() == Qt::LeftButton && popup_) {
      const bool wasFocused = hasFocus();
      TakeFocus(Qt::MouseFocusReason);
      if (!wasFocused) {
        handled = true;
        return;
      }
      if (popupVisible_) PopupCloseUp(false);
    }
  });
  if (!handled) QLineEdit::mousePressEvent(e);
}

void TCustomComboEdit::focusInEvent(QFocusEvent* e) {
  // Read before the base handler runs, so that only a selection made by that handler is undone.
  const bool hadSelection = hasSelectedText();
  QLineEdit::focusInEvent(e);
  focused_ = true;
  // QLineEdit selects everything when tabbed into; here only AutoSelect with direct input does.
  if (!hadSelection && hasSelectedText()) deselect();
  // With the left button down the press is placing the caret, so nothing is selected over it.
  if (autoSelect_ && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) SelectAll();
}

void TCustomComboEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // A menu opening takes the focus only for a while; the field still counts as focused and its
  // pop-up stays open.
  if (e->reason() == Qt::PopupFocusReason) return;
  focused_ = false;
  GuardEvent([this] { PopupCloseUp(false); });
}

void TCustomComboEdit::contextMenuEvent(QContextMenuEvent* e) {
  QMenu* menu = createStandardContextMenu();
  for (QAction* action : menu->actions()) {
    if (action->objectName() == QLatin1String("edit-paste")) {
      // Cuts the action's link to the edit's own paste, which knows nothing of MaxLength, and
      // sends it through DoPaste.
      action->disconnect();
      action->setEnabled(action->isEnabled() && directInput_ && !readOnly_);
      connect(action, &QAction::triggered, this, [this] { GuardEvent([this] { DoPaste(); }); });
    } else if (action->objectName() == QLatin1String("edit-cut")) {
      action->setEnabled(action->isEnabled() && directInput_ && !readOnly_);
    }
  }
  // popup() returns at once, so the menu has to delete itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(e->globalPos());
}

// Walks up the parents, so the button and widgets inside the pop-up count as own. The pop-up is
// compared separately because it need not be a child of the field.
bool TCustomComboEdit::IsOwnWidget(QObject* object) const {
  for (QObject* o = object; o; o = o->parent())
    if (o == this || o == popup_) return true;
  return false;
}

// Installed on the application, this sees presses bound for other objects too. Window objects that
// get a press ahead of their widget are passed over, as they would look like outsiders. Closing
// the pop-up does not consume the press, which still acts where it landed.
bool TCustomComboEdit::eventFilter(QObject* watched, QEvent* e) {
  // A click anywhere outside the control and its pop-up closes the pop-up unaccepted.
  if (popupVisible_ && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::NonClientAreaMouseButtonPress) &&
      watched->isWidgetType() && !IsOwnWidget(watched)) {
    GuardEvent([this] { PopupCloseUp(false); });
  }
  return QLineEdit::eventFilter(watched, e);
}

void TCustomComboEdit::PaintCustomText(QPainter& p, const QString& text, TAlignment alignment) {
  QStyleOptionFrame option;
  initStyleOption(&option);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, this);
  QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  // The margins hold the button's room, so the text ends before the button.
  r = r.marginsRemoved(textMargins());
  r.adjust(2, 0, -2, 0);  // the edit's own side margins
  const Qt::Alignment align = popupVisible_ ? Qt::AlignLeft : ToQtAlignment(alignment);
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  p.setClipRect(rect());
  p.drawText(r, int(align | Qt::AlignVCenter), text);
}
