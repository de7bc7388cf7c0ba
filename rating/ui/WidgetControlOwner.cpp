/*
 * Builds the input described by one spec as a Qt widget on the panel and returns it wrapped in a
 * control that owns it. MakeWidget picks the widget class and does the set-up peculiar to the
 * kind; CreateControl then shows a line edit to BindEdit, wraps the widget and applies the
 * settings common to all kinds. Widgets meant for the Tab key are also remembered in tabbed_, from
 * which the tab chain is rebuilt after each addition.
 */
#include "rating/ui/WidgetControlOwner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "controls/CurrencyEdit.h"
#include "foundation/Exception.h"
#include "rating/ControlSpec.h"
#include "controls/EditMask.h"
#include "controls/MaskedCaret.h"
#include "controls/TextFit.h"
#include "rating/ui/WidgetInputControl.h"

namespace {

// The flat look of the quote-detail window, kept as a property for the style to read.
void SetLook(QWidget* w, bool threeD) { w->setProperty("ctl3D", threeD); }

}  // namespace

QWidget* TWidgetControlOwner::MakeWidget(const TControlSpec& spec, bool threeD) const {
  QWidget* parent = panel_;
  switch (spec.Kind()) {
    case TInputKind::Label:
      return new QLabel(spec.Caption, parent);
    case TInputKind::ComboBox: {
      auto* combo = new QComboBox(parent);  // not editable: a drop-down list
      SetLook(combo, true);
      if (!threeD) combo->setProperty("flatBevel", true);
      return combo;
    }
    case TInputKind::MaskEdit: {
      auto* edit = new QLineEdit(parent);
      // A mask that ends in ';' is converted with one space added behind it; other masks go in as
      // they are.
      const QString mask = spec.Mask.endsWith(QLatin1Char(';')) ? spec.Mask + QLatin1Char(' ') : spec.Mask;
      edit->setInputMask(QtInputMask(mask));
      TMaskedCaret::Install(*edit);
      edit->setText(spec.Caption);
      if (spec.MaxLength > 0) edit->setMaxLength(spec.MaxLength);
      SetLook(edit, threeD);
      return edit;
    }
    case TInputKind::ListBox: {
      auto* list = new QListWidget(parent);
      list->setFrameShadow(threeD ? QFrame::Sunken : QFrame::Plain);
      SetLook(list, threeD);
      return list;
    }
    case TInputKind::Edit: {
      auto* edit = new QLineEdit(spec.Caption, parent);
      // Qt cuts text already present to a new limit, so a caption ABCDEF with MaxLength 4 shows
      // ABCD. A MaxLength of 0 or less keeps Qt's own limit.
      if (spec.MaxLength > 0) edit->setMaxLength(spec.MaxLength);
      SetLook(edit, threeD);
      return edit;
    }
    case TInputKind::CurrencyEdit:
    case TInputKind::MoneyEdit: {
      const bool money = spec.Kind() == TInputKind::MoneyEdit;
      auto* edit = new TCurrencyEdit(parent);
      // A negative count would wrap to a huge number when made unsigned, so it is taken as 0.
      edit->SetDecimalPlaces(unsigned(qMax(0, spec.Decimals)));
      edit->SetMaxLength(spec.MaxLength);
      edit->SetDisplayFormat(money ? QStringLiteral(",0.00;-,0.00") : spec.Mask);
      try {
        edit->SetText(spec.Caption);
      } catch (const EConvertError&) {
        // An initial text that is not a number leaves the edit at 0.
      }
      // The row's ReadOnly counts for a CurrencyEdit alone; a MoneyEdit can be typed in whatever
      // its row says.
      const bool readOnly = !money && spec.ReadOnly;
      edit->SetReadOnly(readOnly);
      if (readOnly) edit->setFocusPolicy(Qt::ClickFocus);  // out of the tab order
      SetLook(edit, threeD);
      return edit;
    }
    case TInputKind::CheckBox: {
      auto* box = new QCheckBox(spec.Caption, parent);
      box->setChecked(spec.Checked);
      SetLook(box, threeD);
      return box;
    }
    case TInputKind::Button:
      return new QPushButton(spec.Caption, parent);
  }
  return nullptr;
}

std::unique_ptr<TInputControl> TWidgetControlOwner::CreateControl(const TControlSpec& spec, bool threeD) {
  QWidget* widget = MakeWidget(spec, threeD);
  if (!widget) return nullptr;
  // This runs before the control exists, so BindEdit sees the initial text but not yet the row's
  // place, enabled state or visibility.
  if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && BindEdit) BindEdit(*edit, spec);
  auto control = std::make_unique<TWidgetInputControl>(spec.Kind(), spec.Name, widget);
  // The table's widths were measured with another system's fonts: a control keeps the
  // table's place and grows only as wide as its whole text needs.
  control->SetBounds(QRect(spec.Left, spec.Top, std::max(spec.Width, WidthForWholeText(*widget)), spec.Height));
  control->SetEnabled(spec.Enabled);
  control->SetVisible(spec.Visible);
  // Click focus marks the read-only currency edits here; chaining them would not let Tab stop
  // there.
  if (spec.Kind() != TInputKind::Label && widget->focusPolicy() != Qt::ClickFocus) {
    tabbed_.push_back({spec.TabOrder, widget});
    ApplyTabOrder();
  }
  return control;
}

// Sorts and links the whole list again on each call, after dropping widgets deleted since. The
// stable sort keeps equal orders as they were made: 3, 1, 3 becomes 1, then the first 3, then the
// second.
void TWidgetControlOwner::ApplyTabOrder() {
  std::erase_if(tabbed_, [](const Ordered& o) { return o.widget.isNull(); });
  std::stable_sort(tabbed_.begin(), tabbed_.end(),
                   [](const Ordered& a, const Ordered& b) { return a.tabOrder < b.tabOrder; });
  for (size_t i = 1; i < tabbed_.size(); ++i) QWidget::setTabOrder(tabbed_[i - 1].widget, tabbed_[i].widget);
}
