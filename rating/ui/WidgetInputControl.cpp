/*
 * Lets rating code read, set and listen to a Qt widget through the TInputControl interface,
 * casting it to the class its kind implies. What the agent does reaches the handlers by signals,
 * edit callbacks or an event filter, and all of these pass through FireFromWidget. Setters that
 * could set off such an event hold a QuietScope, which raises quiet_ and makes FireFromWidget drop
 * it. The list methods keep data_ in step with the widget's entries, so entries must be added and
 * removed through them.
 */
#include "rating/ui/WidgetInputControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "controls/CurrencyEdit.h"
#include "controls/MaskedText.h"
#include "foundation/EventGuard.h"
#include "rating/ModelInputControl.h"

namespace {

// Counts a change made by code for its scope.
struct QuietScope {
  // A count, not a flag, because setters nest: SetText on a combo box takes it to 1, the
  // SetItemIndex inside to 2, and events stay dropped until both have returned. The destructor
  // lowers it on an exception too.
  explicit QuietScope(int& n) : n_(n) { ++n_; }
  ~QuietScope() { --n_; }
  int& n_;
};

}  // namespace

// Entering, leaving and clicking an edit.
class TWidgetInputControl::Events final : public QObject {
 public:
  // Being a child of the widget, the filter is deleted with it. The control deletes the widget in
  // its own destructor, so control_ does not outlive its target.
  Events(TWidgetInputControl& control, QWidget* widget) : QObject(widget), control_(control) {
    widget->installEventFilter(this);
  }
  // The filter sees an event before the widget does, so a handler runs ahead of the widget's own
  // reaction. Returning false lets the widget go on to handle it.
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::FocusIn:
        control_.FireFromWidget(control_.OnEnter);
        break;
      case QEvent::FocusOut:
        // The currency edit reports its exit itself, after checking its text.
        if (control_.Kind() != TInputKind::CurrencyEdit && control_.Kind() != TInputKind::MoneyEdit)
          control_.FireFromWidget(control_.OnExit);
        break;
      case QEvent::MouseButtonRelease:
        control_.FireFromWidget(control_.OnClick);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  TWidgetInputControl& control_;
};

TWidgetInputControl::TWidgetInputControl(TInputKind kind, QString name, QWidget* widget)
    : TInputControl(kind, std::move(name)), widget_(widget) {
  // The parameter was moved into the base class, so the name is read back through Name().
  if (widget_) widget_->setObjectName(Name());
  Connect();
}

// The pointer is null if the window has already deleted the widget, and then nothing is deleted.
// Otherwise the connections made in Connect, whose lambdas hold this control, end with the widget.
TWidgetInputControl::~TWidgetInputControl() { delete widget_.data(); }

void TWidgetInputControl::FireFromWidget(const THandler& handler) {
  if (quiet_ > 0 || !handler) return;
  GuardEvent([&handler] { handler(); });
}

// The lambdas read OnChange, OnExit and OnClick when the event comes, so handlers may be assigned
// or replaced after construction. The widget is the context of each connection, which ends when
// the widget goes.
void TWidgetInputControl::Connect() {
  QWidget* w = widget_;
  if (!w) return;
  switch (Kind()) {
    case TInputKind::ComboBox:
      // Qt sends activated only for the agent's choice, and also when the same entry is chosen
      // again.
      QObject::connect(static_cast<QComboBox*>(w), &QComboBox::activated, w, [this] { FireFromWidget(OnChange); });
      break;
    case TInputKind::ListBox:
      // Unlike activated, this signal also comes when code moves the row, so the list methods
      // depend on quiet_ to keep OnChange from running.
      QObject::connect(static_cast<QListWidget*>(w), &QListWidget::currentRowChanged, w,
                       [this] { FireFromWidget(OnChange); });
      break;
    case TInputKind::MaskEdit:
    case TInputKind::Edit:
      QObject::connect(static_cast<QLineEdit*>(w), &QLineEdit::textEdited, w, [this] { FireFromWidget(OnChange); });
      new Events(*this, w);
      break;
    case TInputKind::CurrencyEdit:
    case TInputKind::MoneyEdit: {
      auto* edit = static_cast<TCurrencyEdit*>(w);
      edit->OnChange = [this] { FireFromWidget(OnChange); };
      edit->OnExit = [this] { FireFromWidget(OnExit); };
      new Events(*this, w);
      break;
    }
    case TInputKind::CheckBox:
    case TInputKind::Button:
      QObject::connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, w,
                       [this] { FireFromWidget(OnClick); });
      break;
    case TInputKind::Label:
      break;
  }
}

QString TWidgetInputControl::Text() const {
  QWidget* w = widget_;
  if (!w) return QString();
  switch (Kind()) {
    case TInputKind::Label:
      return static_cast<QLabel*>(w)->text();
    case TInputKind::ComboBox: {
      auto* combo = static_cast<QComboBox*>(w);
      // With no entry chosen the text is empty.
      return combo->currentIndex() < 0 ? QString() : combo->currentText();
    }
    case TInputKind::ListBox:
      return ItemText(ItemIndex());
    case TInputKind::MaskEdit:
    case TInputKind::Edit:
      return MaskedText(*static_cast<QLineEdit*>(w));
    case TInputKind::CurrencyEdit:
    case TInputKind::MoneyEdit:
      return static_cast<TCurrencyEdit*>(w)->Text();
    case TInputKind::CheckBox:
    case TInputKind::Button:
      return static_cast<QAbstractButton*>(w)->text();
  }
  return QString();
}

void TWidgetInputControl::SetText(const QString& text) {
  QWidget* w = widget_;
  if (!w) return;
  QuietScope quiet(quiet_);
  switch (Kind()) {
    case TInputKind::Label:
      static_cast<QLabel*>(w)->setText(text);
      break;
    case TInputKind::ComboBox:
    case TInputKind::ListBox:
      // A list takes a text by selecting the entry that has it; the text itself is never added. An
      // index that names no entry clears the selection.
      SetItemIndex(IndexOfItem(text));
      break;
    case TInputKind::MaskEdit:
    case TInputKind::Edit:
      static_cast<QLineEdit*>(w)->setText(text);
      break;
    case TInputKind::CurrencyEdit:
    case TInputKind::MoneyEdit:
      static_cast<TCurrencyEdit*>(w)->SetText(text);
      break;
    case TInputKind::CheckBox:
    case TInputKind::Button:
      static_cast<QAbstractButton*>(w)->setText(text);
      break;
  }
}

// Text that does not read as a number gives 0, as do a lost widget and a kind that is not an edit,
// so 0 alone does not prove that a zero was entered.
double TWidgetInputControl::Value() const {
  if (!widget_) return 0;
  if (IsCurrency()) return static_cast<TCurrencyEdit*>(widget_.data())->Value();
  if (!IsEdit()) return 0;
  double v = 0;
  return InputNumberOfText(Text(), v) ? v : 0;
}

void TWidgetInputControl::SetValue(double value) {
  if (!widget_) return;
  QuietScope quiet(quiet_);
  if (IsCurrency())
    static_cast<TCurrencyEdit*>(widget_.data())->SetValue(value);
  else if (IsEdit())
    static_cast<QLineEdit*>(widget_.data())->setText(QString::number(value));
}

bool TWidgetInputControl::Checked() const {
  // Any kind other than a check box reads as unchecked.
  return widget_ && Kind() == TInputKind::CheckBox && static_cast<QCheckBox*>(widget_.data())->isChecked();
}

void TWidgetInputControl::SetChecked(bool checked) {
  if (!widget_ || Kind() != TInputKind::CheckBox) return;
  QuietScope quiet(quiet_);
  static_cast<QCheckBox*>(widget_.data())->setChecked(checked);
}

int TWidgetInputControl::ItemCount() const {
  if (!widget_) return 0;
  if (Kind() == TInputKind::ComboBox) return static_cast<QComboBox*>(widget_.data())->count();
  if (Kind() == TInputKind::ListBox) return static_cast<QListWidget*>(widget_.data())->count();
  return 0;
}

QString TWidgetInputControl::ItemText(int index) const {
  // ItemCount is 0 for a lost widget and for kinds without entries, so this test also guards the
  // casts below: past it, the widget exists and is one of the two list kinds.
  if (index < 0 || index >= ItemCount()) return QString();
  if (Kind() == TInputKind::ComboBox) return static_cast<QComboBox*>(widget_.data())->itemText(index);
  return static_cast<QListWidget*>(widget_.data())->item(index)->text();
}

// The pointer stays owned by this control and is valid until its entry is deleted or the items are
// cleared. Null means a bad index, an entry added without data or a lost widget.
const TComboItemData* TWidgetInputControl::ItemData(int index) const {
  return index >= 0 && index < ItemCount() && size_t(index) < data_.size() ? data_[size_t(index)].get() : nullptr;
}

void TWidgetInputControl::AddItem(const QString& text, std::unique_ptr<TComboItemData> data) {
  if (!widget_ || !IsList()) return;
  QuietScope quiet(quiet_);
  if (Kind() == TInputKind::ComboBox) {
    auto* combo = static_cast<QComboBox*>(widget_.data());
    combo->addItem(text);
    // A drop-down list starts with nothing chosen, as the window's lists do.
    if (combo->count() == 1) combo->setCurrentIndex(-1);
  } else {
    static_cast<QListWidget*>(widget_.data())->addItem(text);
  }
  // Null data is stored too, to keep positions equal: if only the third entry has data, data_
  // holds null, null and the pointer, and index 2 finds it.
  data_.push_back(std::move(data));
}

void TWidgetInputControl::DeleteItem(int index) {
  if (index < 0 || index >= ItemCount()) return;
  QuietScope quiet(quiet_);
  // Read before the removal, since Qt may move the selection itself. With entry 3 selected,
  // deleting 1 selects 2, deleting 3 selects nothing, and deleting 4 leaves 3; no selection (-1)
  // stays -1.
  const int selected = ItemIndex();
  if (Kind() == TInputKind::ComboBox) {
    auto* combo = static_cast<QComboBox*>(widget_.data());
    combo->removeItem(index);
    // The selection stays on the same entry, or goes when it was the one deleted.
    combo->setCurrentIndex(selected == index ? -1 : (selected > index ? selected - 1 : selected));
  } else {
    auto* list = static_cast<QListWidget*>(widget_.data());
    // takeItem only detaches the entry and leaves its deletion to the caller.
    delete list->takeItem(index);
    list->setCurrentRow(selected == index ? -1 : (selected > index ? selected - 1 : selected));
  }
  // Later data moves down one place, as the entries did.
  if (size_t(index) < data_.size()) data_.erase(data_.begin() + index);
}

// Pointers obtained from ItemData are invalid after this.
void TWidgetInputControl::ClearItems() {
  if (!widget_) return;
  QuietScope quiet(quiet_);
  if (Kind() == TInputKind::ComboBox) static_cast<QComboBox*>(widget_.data())->clear();
  if (Kind() == TInputKind::ListBox) static_cast<QListWidget*>(widget_.data())->clear();
  data_.clear();
}

int TWidgetInputControl::ItemIndex() const {
  if (!widget_) return -1;
  if (Kind() == TInputKind::ComboBox) return static_cast<QComboBox*>(widget_.data())->currentIndex();
  if (Kind() == TInputKind::ListBox) return static_cast<QListWidget*>(widget_.data())->currentRow();
  return -1;
}

void TWidgetInputControl::SetItemIndex(int index) {
  if (!widget_) return;
  QuietScope quiet(quiet_);
  // Anything out of range means no selection: index 5 in a list of three becomes -1.
  if (index < 0 || index >= ItemCount()) index = -1;
  if (Kind() == TInputKind::ComboBox) static_cast<QComboBox*>(widget_.data())->setCurrentIndex(index);
  if (Kind() == TInputKind::ListBox) static_cast<QListWidget*>(widget_.data())->setCurrentRow(index);
}

bool TWidgetInputControl::Enabled() const { return widget_ && widget_->isEnabled(); }

// No QuietScope here: disabling the edit that has the focus makes it lose it, and its OnExit can
// run.
void TWidgetInputControl::SetEnabled(bool value) {
  if (widget_) widget_->setEnabled(value);
}

// isVisible would be false for as long as the window is not shown; isHidden tells the widget's own
// state.
bool TWidgetInputControl::Visible() const { return widget_ && !widget_->isHidden(); }

void TWidgetInputControl::SetVisible(bool value) {
  if (widget_) widget_->setVisible(value);
}

bool TWidgetInputControl::ReadOnly() const {
  if (!widget_) return false;
  if (IsCurrency()) return static_cast<TCurrencyEdit*>(widget_.data())->ReadOnly();
  if (IsEdit()) return static_cast<QLineEdit*>(widget_.data())->isReadOnly();
  return false;
}

void TWidgetInputControl::SetReadOnly(bool value) {
  if (!widget_) return;
  if (IsCurrency())
    static_cast<TCurrencyEdit*>(widget_.data())->SetReadOnly(value);
  else if (IsEdit())
    static_cast<QLineEdit*>(widget_.data())->setReadOnly(value);
}

QRect TWidgetInputControl::Bounds() const { return widget_ ? widget_->geometry() : QRect(); }

void TWidgetInputControl::SetBounds(const QRect& bounds) {
  if (widget_) widget_->setGeometry(bounds);
}

// Not quiet either: the focus arriving runs OnEnter of an edit, and the edit left behind can run
// its OnExit.
void TWidgetInputControl::SetFocus() {
  if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

void TWidgetInputControl::SelectText(int start, int length) {
  if (widget_ && IsEdit()) static_cast<QLineEdit*>(widget_.data())->setSelection(start, length);
}
