/*
 * Gives each list item a check state and an enabled flag, kept as item data, and paints the mark
 * in a strip beside the text. Strip clicks and keys reach SetState through ToggleClickCheck or
 * ApplyState; SetState stores the state, repaints and raises OnStateChange, and OnClickCheck
 * follows once per user action. With radio buttons, SetState also unchecks the other items, and
 * EnsureRadioInvariant chooses an item when none is checked. A TIniLink connects saving and
 * restoring the states to a form placement.
 */
#include "controls/KitCheckListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/AppUtils.h"
#include "controls/BitmapCell.h"
#include "controls/CheckImages.h"
#include "foundation/EventGuard.h"
#include "controls/FlagScope.h"
#include "controls/IniLink.h"
#include "controls/IniObject.h"

namespace {
// Items start without data under these roles; the readers take that as unchecked and as enabled,
// so new items need no set-up.
constexpr int kStateRole = Qt::UserRole + 101;
constexpr int kEnabledRole = Qt::UserRole + 102;
}  // namespace

TKitCheckListBox::TKitCheckListBox(QWidget* parent) : TKitCustomListBox(parent) {
  SetStyle(TListBoxStyle::lbOwnerDrawFixed);
}

TKitCheckListBox::~TKitCheckListBox() = default;

bool TKitCheckListBox::AllowGrayed() const { return allowGrayed_ && checkKind_ != TCheckKind::ckRadioButtons; }

void TKitCheckListBox::SetCheckKind(TCheckKind value) {
  if (value == checkKind_) return;
  checkKind_ = value;
  // Several items may be checked when the kind changes to radio buttons; this leaves just the
  // first of them checked.
  EnsureRadioInvariant();
  viewport()->update();
}

TCheckBoxState TKitCheckListBox::RawState(int index) const {
  CheckIndex(index);
  const QVariant v = item(index)->data(kStateRole);
  return v.isValid() ? TCheckBoxState(v.toInt()) : cbUnchecked;
}

// With radio buttons a stored grey state reads as unchecked, while RawState still returns it and
// SaveStatesTo writes it.
TCheckBoxState TKitCheckListBox::State(int index) const {
  const TCheckBoxState s = RawState(index);
  if (checkKind_ == TCheckKind::ckRadioButtons && s != cbChecked) return cbUnchecked;
  return s;
}

void TKitCheckListBox::StoreState(int index, TCheckBoxState state) { item(index)->setData(kStateRole, int(state)); }

void TKitCheckListBox::RepaintItem(int index) { viewport()->update(visualItemRect(item(index))); }

void TKitCheckListBox::SetState(int index, TCheckBoxState state) {
  // EnsureRadioInvariant sets updatingStates_ to get past this test: its item may be checked
  // already, yet the loop below still has to uncheck the others.
  if (RawState(index) == state && !updatingStates_) return;
  const bool radio = checkKind_ == TCheckKind::ckRadioButtons;
  // The checked radio button can't be unchecked directly, which would leave the group without a
  // choice; checking another one does it.
  if (radio && state == cbUnchecked && index == CheckedIndex()) return;
  StoreState(index, state);
  if (radio && state == cbChecked) {
    for (int i = count() - 1; i >= 0; --i) {
      if (i != index && State(i) == cbChecked) {
        // Stored directly, because SetState would refuse to uncheck an item that is still the
        // first checked one. OnStateChange is therefore raised only for the newly checked item.
        StoreState(i, cbUnchecked);
        RepaintItem(i);
      }
    }
  }
  RepaintItem(index);
  if (OnStateChange) OnStateChange(index);
}

void TKitCheckListBox::SetChecked(int index, bool checked) { SetState(index, checked ? cbChecked : cbUnchecked); }

bool TKitCheckListBox::GetChecked(int index) const { return RawState(index) == cbChecked; }

bool TKitCheckListBox::EnabledItem(int index) const {
  CheckIndex(index);
  const QVariant v = item(index)->data(kEnabledRole);
  return !v.isValid() || v.toBool();
}

void TKitCheckListBox::SetItemEnabled(int index, bool enabled) {
  if (EnabledItem(index) == enabled) return;
  item(index)->setData(kEnabledRole, enabled);
  RepaintItem(index);
}

int TKitCheckListBox::CheckedIndex() const {
  if (checkKind_ != TCheckKind::ckRadioButtons) return -1;
  for (int i = 0; i < count(); ++i)
    if (State(i) == cbChecked) return i;
  return -1;
}

void TKitCheckListBox::SetCheckedIndex(int value) {
  // Out-of-range values are clamped: in a list of five, -3 checks item 0 and 9 checks item 4.
  if (checkKind_ == TCheckKind::ckRadioButtons && count() > 0) SetState(qMin(qMax(value, 0), count() - 1), cbChecked);
}

// Has no effect on radio buttons, which can't all share one state. OnStateChange is raised for
// each item that really changes.
void TKitCheckListBox::ApplyState(TCheckBoxState state, bool enabledOnly) {
  if (checkKind_ == TCheckKind::ckRadioButtons) return;
  for (int i = 0; i < count(); ++i)
    if (!enabledOnly || EnabledItem(i)) SetState(i, state);
}

void TKitCheckListBox::EnsureRadioInvariant() {
  if (checkKind_ != TCheckKind::ckRadioButtons || count() == 0) return;
  FlagScope guard(updatingStates_);
  // CheckedIndex gives -1 when nothing is checked, which becomes item 0; otherwise the first
  // checked item stays. The empty list was ruled out above, so item 0 exists.
  SetState(qMax(CheckedIndex(), 0), cbChecked);
}

// Steps unchecked, grey, checked and back to unchecked; without AllowGrayed the grey step is left
// out. A checked radio button stays checked, but OnClickCheck is still raised. An index of -1, as
// currentRow gives without a current item, is ignored.
void TKitCheckListBox::ToggleClickCheck(int index) {
  if (index < 0 || index >= count() || !EnabledItem(index)) return;
  switch (State(index)) {
    case cbUnchecked: SetState(index, AllowGrayed() ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(index, cbUnchecked); break;
    case cbGrayed: SetState(index, cbChecked); break;
  }
  if (OnClickCheck) OnClickCheck();
}

void TKitCheckListBox::keyPressEvent(QKeyEvent* e) {
  const QString typed = e->text();
  if (e->key() == Qt::Key_Space && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    GuardEvent([this] { ToggleClickCheck(currentRow()); });
    e->accept();
    return;
  }
  // Compares the typed text rather than the key code, so the main keys and the keypad both work.
  // Disabled items keep their state, and OnClickCheck is raised once after the whole pass.
  if (typed == QLatin1String("+") || typed == QLatin1String("-")) {
    GuardEvent([&] {
      ApplyState(typed == QLatin1String("+") ? cbChecked : cbUnchecked, true);
      if (OnClickCheck) OnClickCheck();
    });
    e->accept();
    return;
  }
  TKitCustomListBox::keyPressEvent(e);
}

void TKitCheckListBox::mousePressEvent(QMouseEvent* e) {
  // The base class handles the press first, for any button; only a left press inside the strip
  // then toggles.
  TKitCustomListBox::mousePressEvent(e);
  if (e->button() != Qt::LeftButton) return;
  const QPoint pos = e->position().toPoint();
  QListWidgetItem* hit = itemAt(pos);
  if (!hit) return;
  const QRect r = visualItemRect(hit);
  // In a right-to-left layout the strip is measured from the item's right edge. QRect::right() is
  // the last pixel inside the rectangle, hence the extra - 1.
  const bool inStrip = layoutDirection() == Qt::RightToLeft
                           ? (0 < pos.x() + kCheckWidth - r.right() - 1 && pos.x() + kCheckWidth - r.right() - 1 < kCheckWidth)
                           : pos.x() - r.left() < kCheckWidth;
  if (inStrip) GuardEvent([&] { ToggleClickCheck(row(hit)); });
}

void TKitCheckListBox::showEvent(QShowEvent* e) {
  TKitCustomListBox::showEvent(e);
  // Items may have been added since the kind was set, when an empty list had nothing to check, so
  // the rule is applied again on showing.
  GuardEvent([this] { EnsureRadioInvariant(); });
}

int TKitCheckListBox::GetItemWidth(int index) const { return TKitCustomListBox::GetItemWidth(index) + kCheckWidth; }

int TKitCheckListBox::GetItemHeight(int index) const {
  // A row is never lower than the text or the check image; the fixed style's ItemHeight can only
  // raise it.
  int height = qMax(QFontMetrics(font()).height(), kCheckImageHeight);
  if (Style() == TListBoxStyle::lbOwnerDrawFixed) height = qMax(height, ItemHeight());
  return height;
}

void TKitCheckListBox::DrawItem(QPainter& painter, int index, const QRect& rect, QStyle::State state) {
  QRect textRect = rect;
  if (index >= 0 && index < count()) {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRect strip = rtl ? QRect(rect.right() - kCheckWidth + 1, rect.top(), kCheckWidth, rect.height())
                            : QRect(rect.left(), rect.top(), kCheckWidth, rect.height());
    textRect = rtl ? rect.adjusted(0, 0, -kCheckWidth, 0) : rect.adjusted(kCheckWidth, 0, 0, 0);
    painter.fillRect(strip, palette().color(QPalette::Base));
    QImage cell;
    kit::AssignBitmapCell(kit::CheckImages(), cell, 6, 3,
                          kit::CheckImageCell(State(index), int(checkKind_), EnabledItem(index)));
    // Writing 0 makes a pixel see-through only in a format with alpha, hence the conversion before
    // the loop. The comparison masks alpha out, so magenta matches by its colour alone.
    cell = cell.convertToFormat(QImage::Format_ARGB32);
    const QRgb see = qRgb(255, 0, 255);
    for (int y = 0; y < cell.height(); ++y)
      for (int x = 0; x < cell.width(); ++x)
        if ((cell.pixel(x, y) & 0xFFFFFF) == (see & 0xFFFFFF)) cell.setPixel(x, y, 0);
    painter.drawImage(strip.left() + (strip.width() - cell.width()) / 2,
                      strip.top() + (strip.height() - cell.height()) / 2, cell);
  }
  // Disabled items are painted completely here and return early, so OnDrawItem isn't called for
  // them.
  if (index >= 0 && index < count() && !EnabledItem(index)) {
    // Disabled items: grey text (the inactive caption's text colour when selected).
    QPalette saved = palette();
    QColor background, text;
    ItemColors(state, background, text);
    painter.fillRect(textRect, background);
    painter.setPen(state & QStyle::State_Selected ? saved.color(QPalette::Inactive, QPalette::HighlightedText)
                                                  : saved.color(QPalette::Disabled, QPalette::Text));
    const QFontMetrics fm(font());
    painter.drawText(textRect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, item(index)->text());
    return;
  }
  if (OnDrawItem && Style() != TListBoxStyle::lbStandard)
    OnDrawItem(painter, index, textRect, state);
  else
    DefaultDrawItem(painter, index, textRect, state);
}

// A list of two items writes Count, Item0 and Item1. The enabled flags aren't saved.
void TKitCheckListBox::SaveStatesTo(TIniObject* ini, const QString& section) const {
  if (!ini) return;
  ini->WriteInteger(section, QStringLiteral("Count"), count());
  for (int i = 0; i < count(); ++i) ini->WriteInteger(section, QStringLiteral("Item%1").arg(i), RawState(i));
}

void TKitCheckListBox::RestoreStatesFrom(const TIniObject* ini, const QString& section) {
  if (!ini) return;
  // The smaller count wins: ten saved states for a list of four restore four, and a missing Count
  // restores none.
  const int n = qMin(ini->ReadInteger(section, QStringLiteral("Count"), 0), count());
  for (int i = 0; i < n; ++i) {
    const int s = ini->ReadInteger(section, QStringLiteral("Item%1").arg(i), 0);
    if (s < cbUnchecked || s > cbGrayed) continue;  // not a state: the item keeps its own
    SetState(i, TCheckBoxState(s));
    // Stops at the first checked entry, since a later one would take the check away from it again.
    if (checkKind_ == TCheckKind::ckRadioButtons && s == cbChecked) break;
  }
}

TFormPlacement* TKitCheckListBox::IniStorage() const { return iniLink_ ? iniLink_->Placement() : nullptr; }

void TKitCheckListBox::SetIniStorage(TFormPlacement* placement) {
  if (!placement) {
    iniLink_.reset();
    return;
  }
  if (!iniLink_) iniLink_ = std::make_unique<TIniLink>();
  iniLink_->SetPlacement(placement);
  // Both callbacks need an object name, from which the section is built, and an open settings
  // object; otherwise they do nothing. They capture this, which is sound because the list owns the
  // link and the link leaves its placement when destroyed.
  iniLink_->OnSave = [this] {
    if (!objectName().isEmpty() && iniLink_->IniObject())
      SaveStatesTo(iniLink_->IniObject(), iniLink_->RootSection() + kit::GetDefaultSection(this));
  };
  iniLink_->OnLoad = [this] {
    if (!objectName().isEmpty() && iniLink_->IniObject())
      RestoreStatesFrom(iniLink_->IniObject(), iniLink_->RootSection() + kit::GetDefaultSection(this));
  };
}
