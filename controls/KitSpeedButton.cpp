/*
 * Turns mouse, shortcut, menu and timer events into a small shared state and paints from it,
 * without QToolButton's own press handling. down_ is the lasting group choice and state_ the
 * momentary look; dragging_ marks a press in progress and mouseInControl_ the hover that gives a
 * flat button its frame. A press on a raised button sets bsDown, moves follow the mouse, and the
 * release settles down_ before it calls Click. Grouped siblings stay exclusive through
 * UpdateExclusive and ButtonPressed.
 */
#include "controls/KitSpeedButton.h"

#include <QAction>
#include <QDialog>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "foundation/EventGuard.h"
#include "controls/KillMessage.h"
#include "controls/ParentImage.h"
#include "controls/ScreenPlacement.h"
#include "controls/ShortenString.h"
#include "controls/SystemColor.h"

namespace {

// One 1-pixel frame: top and left lines in one colour, bottom and right in the other;
// the rectangle shrinks by one on every side.
void frame3D(QPainter& p, QRect& r, const QColor& topLeft, const QColor& bottomRight) {
  p.setPen(topLeft);
  p.drawLine(r.bottomLeft(), r.topLeft());
  p.drawLine(r.topLeft(), r.topRight());
  // Drawn second, so the bottom-left and top-right corner pixels take this colour.
  p.setPen(bottomRight);
  p.drawLine(r.topRight(), r.bottomRight());
  p.drawLine(r.bottomRight(), r.bottomLeft());
  r.adjust(1, 1, -1, -1);
}

// Each line of a caption shortened with an ellipsis to a width.
QString shortenLines(const QString& caption, const QFontMetrics& fm, int width) {
  QStringList lines = caption.split(QLatin1Char('\n'));
  for (QString& line : lines) line = kit::ShortenString(line, fm, width);
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

// Clicks leave the keyboard focus where it was. Setters that just forward to glyph_ call no
// update() and rely on OnChange for the repaint.
TKitSpeedButton::TKitSpeedButton(QWidget* parent) : QToolButton(parent) {
  resize(25, 25);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
  glyph_.OnChange = [this] { update(); };
}

// The callback captures this, so it is cut before the members and the base class go.
TKitSpeedButton::~TKitSpeedButton() { glyph_.OnChange = nullptr; }

// ButtonPressed copies allowAllUp_ from the sender, so the siblings in the group take over the new
// value.
void TKitSpeedButton::SetAllowAllUp(bool value) {
  if (value == allowAllUp_) return;
  allowAllUp_ = value;
  UpdateExclusive();
}

void TKitSpeedButton::SetAllowTimer(bool value) {
  allowTimer_ = value;
  if (!value) StopRepeat();
}

// down_ is stored before the group is told, because ButtonPressed lifts a sibling only when sender
// and sibling are both down.
void TKitSpeedButton::SetDown(bool value) {
  if (groupIndex_ == 0) value = false;
  if (value == down_) return;
  // Past the equality test this can only be a request to go up. With allowAllUp_ false, clicking
  // the chosen button of a group therefore keeps it chosen.
  if (down_ && !allowAllUp_) return;
  down_ = value;
  if (value) {
    state_ = TButtonState::bsExclusive;
  } else {
    state_ = TButtonState::bsUp;
  }
  SyncEnabledState();
  update();
  if (value) UpdateExclusive();
}

void TKitSpeedButton::SetDropDownMenu(QMenu* menu) {
  if (menu == dropDownMenu_) return;
  dropDownMenu_ = menu;
  update();
}

void TKitSpeedButton::SetFlat(bool value) {
  if (value == flat_) return;
  flat_ = value;
  update();
}

void TKitSpeedButton::SetGlyph(const QPixmap& glyph) {
  glyph_.SetGlyph(glyph);
  MakeAdvanceImages();
}

void TKitSpeedButton::SetGrayedInactive(bool value) {
  if (value == grayedInactive_) return;
  grayedInactive_ = value;
  update();
}

void TKitSpeedButton::SetGroupIndex(int value) {
  if (value == groupIndex_) return;
  groupIndex_ = value;
  UpdateExclusive();
}

void TKitSpeedButton::SetLayout(TButtonLayout value) {
  if (value == layout_) return;
  layout_ = value;
  update();
}

void TKitSpeedButton::SetMargin(int value) {
  if (value == margin_ || value < -1) return;
  margin_ = value;
  update();
}

void TKitSpeedButton::SetSpacing(int value) {
  if (value == spacing_) return;
  spacing_ = value;
  update();
}

void TKitSpeedButton::SetMarkDropDown(bool value) {
  if (value == markDropDown_) return;
  markDropDown_ = value;
  update();
}

void TKitSpeedButton::SetNumGlyphs(int value) {
  if (value <= 0) return;
  glyph_.SetNumGlyphs(qMin(value, 5));
}

void TKitSpeedButton::SetStyle(TButtonStyle value) {
  if (value == style_) return;
  style_ = value;
  update();
}

void TKitSpeedButton::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  update();
}

void TKitSpeedButton::SetCaption(const QString& caption) {
  setText(caption);
  update();
}

// With checkDefaults true a button that is already down is left alone; otherwise the action's
// checked state is applied, subject to the refusals in SetDown.
void TKitSpeedButton::ActionChange(QAction* action, bool checkDefaults) {
  if (!action) return;
  if (groupIndex_ != 0 && (!checkDefaults || !down_)) SetDown(action->isChecked());
  if (glyph_.Glyph().isNull() && !action->icon().isNull()) {
    const QSize size = action->icon().actualSize(QSize(16, 16));
    QPixmap image(size);
    image.fill(QColor(255, 0, 255));
    QPainter p(&image);
    p.drawPixmap(0, 0, action->icon().pixmap(size));
    // The painter must let go of the pixmap before it is handed on.
    p.end();
    // The fuchsia ground is the see-through colour, whatever pixel lies bottom-left.
    glyph_.SetGlyph(image, QColor(255, 0, 255));
    MakeAdvanceImages();
  }
}

// OnTimer has no guard here; RepeatTimerExpired guards the click itself because it needs the
// outcome to stop repeating.
void TKitSpeedButton::SetRepeatTimer(std::unique_ptr<IRepeatTimer> timer) {
  repeatTimer_ = std::move(timer);
  if (repeatTimer_) repeatTimer_->OnTimer = [this] { RepeatTimerExpired(); };
}

// The dialog is done before OnClick runs. clicked is emitted by hand because left presses and
// releases are not passed to QToolButton.
void TKitSpeedButton::Click() {
  if (modalResult_ != 0) {
    if (auto* dialog = qobject_cast<QDialog*>(window())) dialog->done(modalResult_);
  }
  if (OnClick) OnClick();
  emit clicked(false);
}

// Reaches direct children of the same parent only, so equal group indexes under different parents
// do not affect each other.
void TKitSpeedButton::UpdateExclusive() {
  if (groupIndex_ == 0 || !parentWidget()) return;
  const auto siblings = parentWidget()->findChildren<TKitSpeedButton*>(Qt::FindDirectChildrenOnly);
  for (TKitSpeedButton* other : siblings)
    if (other != this) other->ButtonPressed(this);
}

// Writes down_ directly, since SetDown would refuse to go up while allowAllUp_ is false and two
// buttons of the group would stay down.
void TKitSpeedButton::ButtonPressed(TKitSpeedButton* sender) {
  if (sender->groupIndex_ != groupIndex_) return;
  if (sender->down_ && down_) {
    down_ = false;
    state_ = TButtonState::bsUp;
    SyncEnabledState();
    update();
  }
  allowAllUp_ = sender->allowAllUp_;
}

// Disabling drops a press in progress. Enabling rebuilds the state from down_, so a chosen grouped
// button comes back as bsExclusive even if it was chosen while disabled.
void TKitSpeedButton::SyncEnabledState() {
  if (!isEnabled()) {
    state_ = TButtonState::bsDisabled;
    dragging_ = false;
  } else if (state_ == TButtonState::bsDisabled) {
    state_ = down_ && groupIndex_ != 0 ? TButtonState::bsExclusive : TButtonState::bsUp;
  }
}

void TKitSpeedButton::MakeAdvanceImages() {
  TButtonState state = TButtonState::bsUp;
  if (!isEnabled())
    state = TButtonState::bsDisabled;
  else if (flat_)
    state = TButtonState::bsInactive;
  glyph_.StateImage(state, palette());
}

void TKitSpeedButton::StopRepeat() {
  if (repeatTimer_) repeatTimer_->Stop();
}

TButtonState TKitSpeedButton::PaintedState() const {
  // A disabled flat button is inactive too: no frame, but its disabled glyph (see PaintButton).
  if (flat_ && !mouseInControl_) return TButtonState::bsInactive;
  return state_;
}

bool TKitSpeedButton::event(QEvent* e) {
  if (e->type() == QEvent::Shortcut) {
    if (isEnabled()) GuardEvent([this] { Click(); });
    return true;
  }
  return QToolButton::event(e);
}

void TKitSpeedButton::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange) {
    SyncEnabledState();
    if (!isEnabled()) StopRepeat();
    MakeAdvanceImages();
    update();
  } else if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange) {
    // Images are requested with the palette, so the old ones go before the repaint.
    if (e->type() == QEvent::PaletteChange) glyph_.ReleaseImages();
    update();
  }
  QToolButton::changeEvent(e);
}

void TKitSpeedButton::showEvent(QShowEvent* e) {
  mouseInControl_ = isEnabled() && underMouse() && kit::IsForegroundTask();
  QToolButton::showEvent(e);
}

void TKitSpeedButton::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(e);
    return;
  }
  e->accept();
  GuardEvent([&] { LeftButtonDown(e->position().toPoint()); });
}

// OnDblClick needs a button that is down: the first click puts a grouped button down, and the
// second press arrives here before its release can lift it again.
void TKitSpeedButton::mouseDoubleClickEvent(QMouseEvent* e) {
  const bool left = e->button() == Qt::LeftButton;
  // The press may run a drop-down menu whose command closes the button's window.
  QPointer<TKitSpeedButton> self(this);
  mousePressEvent(e);
  if (self && left && down_ && OnDblClick) GuardEvent([this] { OnDblClick(); });
}

// A button already down keeps bsExclusive while pressed. With a menu the press ends in
// ShowDropDownMenu, so it neither repeats nor clicks on release.
void TKitSpeedButton::LeftButtonDown(const QPoint&) {
  if (menuTracking_ || !isEnabled()) return;
  mouseInControl_ = true;
  if (!down_) {
    state_ = TButtonState::bsDown;
    update();
  }
  dragging_ = true;
  if (dropDownMenu_) {
    ShowDropDownMenu();
    return;
  }
  if (allowTimer_) {
    if (!repeatTimer_) SetRepeatTimer(MakeRepeatTimer());
    repeatTimer_->Start(initPause_);
  }
}

void TKitSpeedButton::ShowDropDownMenu() {
  // exec runs its own event loop; the flag makes LeftButtonDown ignore presses that arrive
  // meanwhile.
  menuTracking_ = true;
  // A right-to-left menu hangs from its top-right corner, so the point moves to the
  // button's other side.
  const bool rightAligned = dropDownMenu_->isRightToLeft();
  QPoint at;
  // For a 25 by 25 button opening below, the point is (-1, 25) left to right and (26, 25) right to
  // left.
  if (menuPosition_ == TKitDropDownMenuPos::dmpBottom)
    at = rightAligned ? QPoint(width() + 1, height()) : QPoint(-1, height());
  else
    at = rightAligned ? QPoint(-1, -1) : QPoint(width(), -1);
  QPointer<TKitSpeedButton> self(this);
  dropDownMenu_->exec(mapToGlobal(at));
  if (!self) return;
  menuTracking_ = false;
  kit::KillMessage(this, QEvent::MouseButtonPress);
  // Released as by a mouse-up, but the click that closed the menu is no click here.
  // A grouped button that is not down goes up too: no mouse move follows to lift it.
  dragging_ = false;
  state_ = groupIndex_ != 0 && down_ ? TButtonState::bsExclusive : TButtonState::bsUp;
  mouseInControl_ = underMouse();
  update();
}

// Sliding out raises the button and sliding back lowers it, which also pauses and resumes repeated
// clicks, since RepeatTimerExpired looks at state_. A chosen button stays bsExclusive throughout.
void TKitSpeedButton::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_) return;
  const bool inside = rect().contains(e->position().toPoint());
  TButtonState next = down_ ? TButtonState::bsExclusive : TButtonState::bsUp;
  if (inside) next = down_ ? TButtonState::bsExclusive : TButtonState::bsDown;
  if (next != state_) {
    state_ = next;
    update();
  }
}

void TKitSpeedButton::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    QWidget::mouseReleaseEvent(e);
    return;
  }
  e->accept();
  GuardEvent([&] { LeftButtonUp(e->position().toPoint()); });
}

// A menu or disabling may have ended the press already, and then nothing is clicked. Click comes
// last so that handlers see the settled down_ and state_.
void TKitSpeedButton::LeftButtonUp(const QPoint& pos) {
  StopRepeat();
  if (!dragging_) return;
  dragging_ = false;
  const bool inside = rect().contains(pos);
  if (groupIndex_ == 0) {
    state_ = TButtonState::bsUp;
    mouseInControl_ = false;
  } else if (inside) {
    SetDown(!down_);
  } else if (down_) {
    state_ = TButtonState::bsExclusive;
  }
  update();
  mouseInControl_ = inside;
  if (inside) Click();
}

// Rearms first, so that StopRepeat can still cancel the next round when the guarded click reports
// failure. With the default 500 and 100, a press held for 750 clicks at 500, 600 and 700, and a
// release inside adds a fourth. A button in bsExclusive does not repeat.
void TKitSpeedButton::RepeatTimerExpired() {
  repeatTimer_->Start(repeatInterval_);
  if (state_ == TButtonState::bsDown && dragging_) {
    if (!GuardEvent([this] { Click(); })) StopRepeat();
  }
}

void TKitSpeedButton::enterEvent(QEnterEvent* e) {
  QToolButton::enterEvent(e);
  if (!isEnabled() || mouseInControl_ || !kit::IsForegroundTask()) return;
  mouseInControl_ = true;
  if (flat_) update();
  if (OnMouseEnter) GuardEvent([this] { OnMouseEnter(); });
}

// During a press the hover is kept, so a flat button holds its frame while the mouse slides out;
// LeftButtonUp sets it anew.
void TKitSpeedButton::leaveEvent(QEvent* e) {
  QToolButton::leaveEvent(e);
  if (!isEnabled() || dragging_ || !mouseInControl_) return;
  mouseInControl_ = false;
  if (flat_) update();
  if (OnMouseLeave) GuardEvent([this] { OnMouseLeave(); });
}

void TKitSpeedButton::paintEvent(QPaintEvent*) {
  GuardPaint("KitSpeedButton - Paint", [this] {
    QPainter painter(this);
    PaintButton(painter);
  });
}

// Works from the outside in, shrinking r as it goes. state_ decides whether the button looks
// pressed, painted whether a flat one shows a frame; a chosen flat button keeps its frame without
// the mouse.
void TKitSpeedButton::PaintButton(QPainter& p) {
  SyncEnabledState();
  const QPalette& pal = palette();
  const QColor face = kit::colorFromStored(kit::clBtnFace, pal);
  const QColor highlight = kit::colorFromStored(kit::clBtnHighlight, pal);
  const QColor shadow = kit::colorFromStored(kit::clBtnShadow, pal);
  const QColor windowFrame = kit::colorFromStored(kit::SystemColorFlag | 6u, pal);
  const TButtonState painted = PaintedState();
  const bool exclusive = state_ == TButtonState::bsExclusive;
  const bool pressed = state_ == TButtonState::bsDown || exclusive;
  const bool newStyle = style_ != TButtonStyle::bsWin31;

  QRect r = rect();
  p.fillRect(r, face);
  if (transparent_) kit::CopyParentImage(this, p);
  if (painted != TButtonState::bsInactive || exclusive) {
    if (!pressed) {
      if (newStyle && !flat_) {
        frame3D(p, r, highlight, windowFrame);
        frame3D(p, r, face, shadow);
      } else if (newStyle) {
        frame3D(p, r, highlight, shadow);
      } else if (!flat_) {
        frame3D(p, r, windowFrame, windowFrame);
        frame3D(p, r, highlight, shadow);
      } else {
        frame3D(p, r, highlight, windowFrame);
      }
    } else {
      if (newStyle && !flat_) {
        frame3D(p, r, windowFrame, highlight);
        frame3D(p, r, shadow, face);
      } else if (!newStyle && !flat_) {
        frame3D(p, r, windowFrame, windowFrame);
        p.setPen(shadow);
        p.drawLine(r.bottomLeft(), r.topLeft());
        p.drawLine(r.topLeft(), r.topRight());
      } else {
        frame3D(p, r, windowFrame, highlight);
      }
    }
    r.adjust(1, 1, -1, -1);
  } else {
    // Equals the inset of a framed flat button, 1 for the frame and 1 for the gap, so the content
    // does not jump when the frame appears.
    r.adjust(2, 2, -2, -2);
  }
  if (exclusive && !transparent_ && (!flat_ || painted == TButtonState::bsInactive)) {
    p.fillRect(r, face);
    p.fillRect(r, QBrush(highlight, Qt::Dense4Pattern));
  }
  if (pressed) r.translate(1, 1);

  // For a flat, chosen button with the mouse away, grayedInactive_ true picks the bsInactive image
  // and false picks bsExclusive.
  const TButtonState imageState =
      state_ == TButtonState::bsDisabled || !grayedInactive_ ? state_ : painted;
  const QPixmap image = glyph_.StateImage(imageState, pal);
  const QSize glyphSize = image.isNull() ? QSize() : glyph_.ImageSize();
  const bool arrow = ArrowMarkShown();
  // A caption is drawn up to 255 characters.
  const QString caption = text().left(255);

  const QSize room = ButtonTextRoom(r.size(), glyphSize, layout_, margin_, spacing_, arrow);
  // Left and right swap for right-to-left reading.
  int flags = int(QStyle::visualAlignment(layoutDirection(), ToQtAlignment(glyph_.Alignment()))) | Qt::AlignVCenter |
              Qt::TextShowMnemonic;
  if (glyph_.WordWrap()) flags |= Qt::TextWordWrap;
  const QFontMetrics fm = fontMetrics();
  // Shortening comes before measuring, so textSize belongs to the text that is drawn.
  const QString shown = glyph_.WordWrap() ? caption : shortenLines(caption, fm, room.width());
  QSize textSize;
  if (!shown.isEmpty()) {
    textSize = fm.boundingRect(QRect(0, 0, room.width(), room.height()), flags, shown).size();
    textSize = textSize.boundedTo(room);
  }
  const TButtonLayoutResult placed = CalcButtonLayout(r, glyphSize, textSize, layout_, margin_, spacing_, arrow);
  if (!image.isNull()) p.drawPixmap(placed.GlyphPos, image);

  const bool disabled = state_ == TButtonState::bsDisabled;
  if (!shown.isEmpty()) {
    QRect tr = placed.TextBounds;
    tr.setSize(textSize);
    // The light copy goes first, one pixel to the lower right, and the dark text over it gives an
    // engraved look.
    if (disabled) {
      p.setPen(highlight);
      p.drawText(tr.translated(1, 1), flags, shown);
      p.setPen(shadow);
      p.drawText(tr, flags, shown);
    } else {
      p.setPen(pal.color(QPalette::ButtonText));
      p.drawText(tr, flags, shown);
    }
  }

  if (arrow) {
    QPoint point;
    // The last case centres the arrow: with r from 3 to 21, x is (3 + 21 + 1 - 7) / 2 = 9, and its
    // 7 pixels span 9 to 15 around the centre 12.
    if (layout_ != TButtonLayout::blGlyphLeft && !glyphSize.isEmpty()) {
      point = QPoint(placed.GlyphPos.x() + glyphSize.width() + 1, placed.GlyphPos.y() + glyphSize.height() / 2);
    } else if (!shown.isEmpty()) {
      const QRect tr(placed.TextBounds.topLeft(), textSize);
      point = QPoint(tr.right() + 1 + 3, tr.center().y());
    } else {
      point = QPoint((r.left() + r.right() + 1 - 7) / 2, r.center().y());
    }
    // Rows of 7, 5, 3 and 1 pixels, pointing down from y - 1 to y + 2.
    auto triangle = [&](QPoint at, const QColor& colour) {
      p.setPen(colour);
      for (int row = 0; row < 4; ++row)
        p.drawLine(at.x() + row, at.y() - 1 + row, at.x() + 6 - row, at.y() - 1 + row);
    };
    if (disabled) {
      triangle(point + QPoint(1, 1), highlight);
      triangle(point, shadow);
    } else {
      triangle(point, pal.color(QPalette::ButtonText));
    }
  }
}
