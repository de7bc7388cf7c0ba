/*
 * Shows a small modal dialog with either a list box or a drop-down for choosing an item. Both
 * widgets are created, filled with the same items and placed at the same spot; useListBox_ decides
 * which is visible, where the buttons go and which one ItemIndex and Text read. The setters are
 * meant to run before the dialog is shown, as ShowListSelect does. OK and a double click both end
 * in btnOKClick, which may refuse to close.
 */
#include "web/macro/ui/ListSelectForm.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "controls/Beep.h"
#include "foundation/EventGuard.h"
#include "controls/ModalRunner.h"
#include "foundation/MessageBoxes.h"
#include "foundation/NumberText.h"
#include "foundation/ui/FormUtils.h"

QString ListSelectRangeMessage(const QString& text, int minimum, int maximum) {
  int number = 0;
  // A text that is no number counts as 0: with minimum 5 an empty text is refused with "0 is not
  // in the valid data range", while with minimum 0 it passes.
  if (!TryStrToInt(text.trimmed(), number)) number = 0;
  if ((minimum > 0 && number < minimum) || (maximum > 0 && number > maximum))
    return QStringLiteral("%1 is not in the valid data range").arg(number);
  return {};
}

TListSelectForm::TListSelectForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ListSelectForm"));
  setWindowTitle(QStringLiteral("Select Item"));
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  lblPrompt_ = new QLabel(QStringLiteral("Select item from list"), this);
  lblPrompt_->setObjectName(QStringLiteral("lblPrompt"));
  lblPrompt_->setGeometry(8, 8, 250, 16);
  cboItems_ = new QComboBox(this);
  cboItems_->setObjectName(QStringLiteral("cboItems"));
  cboItems_->setGeometry(8, 28, 250, 24);
  lstItems_ = new QListWidget(this);
  lstItems_->setObjectName(QStringLiteral("lstItems"));
  lstItems_->setGeometry(8, 28, 250, 150);
  lstItems_->hide();
  btnOK_ = new QPushButton(QStringLiteral("OK"), this);
  btnOK_->setObjectName(QStringLiteral("btnOK"));
  btnOK_->setDefault(true);
  btnCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel_->setObjectName(QStringLiteral("btnCancel"));
  connect(btnOK_, &QPushButton::clicked, this, [this] { GuardEvent([&] { btnOKClick(); }); });
  connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(lstItems_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    GuardEvent([&] {
      // The item clicked is made current first, because ItemIndex and Text report the current
      // item.
      lstItems_->setCurrentItem(item);
      btnOKClick();
    });
  });
  Arrange();
}

// Puts the buttons 8 pixels or so below the visible widget, with Cancel flush to its right edge.
// For the drop-down (top 28, height 24) Qt's bottom() is 51, so y is 59; for the list box (height
// 150) it is 177, so y is 185. It must run again whenever useListBox_ changes.
void TListSelectForm::Arrange() {
  QWidget* above = useListBox_ ? static_cast<QWidget*>(lstItems_) : cboItems_;
  const int y = above->geometry().bottom() + 8;
  btnOK_->setGeometry(above->geometry().right() - 166, y, 80, 26);
  btnCancel_->setGeometry(above->geometry().right() - 80, y, 80, 26);
  FitFormToControls(this);
}

void TListSelectForm::SetUseListBox(bool value) {
  useListBox_ = value;
  lstItems_->setVisible(value);
  cboItems_->setVisible(!value);
  if (value) lstItems_->setFocus();
  Arrange();
}

void TListSelectForm::SetItems(const QStringList& items) {
  lstItems_->clear();
  lstItems_->addItems(items);
  cboItems_->clear();
  cboItems_->addItems(items);
  // With a row already current, OK without a pick answers index 0 rather than -1.
  if (!items.isEmpty()) lstItems_->setCurrentRow(0);
}

void TListSelectForm::SetPrompt(const QString& prompt) { lblPrompt_->setText(prompt); }

void TListSelectForm::SetEditable(bool editable, int maxLength, const QString& defaultText) {
  cboItems_->setEditable(editable);
  // A drop-down that is not editable has no line edit, so the calls below would go through a null
  // pointer.
  if (!editable) return;
  if (maxLength > 0) cboItems_->lineEdit()->setMaxLength(maxLength);
  cboItems_->setEditText(defaultText);
  // The key filter is attached whether or not numbers only is set; eventFilter looks at
  // numbersOnly_ at each key, so SetNumbersOnly may be called before or after this.
  cboItems_->lineEdit()->installEventFilter(this);
}

void TListSelectForm::SetNumbersOnly(bool numbersOnly, int minimum, int maximum) {
  numbersOnly_ = numbersOnly;
  minimum_ = minimum;
  maximum_ = maximum;
}

int TListSelectForm::ItemIndex() const { return useListBox_ ? lstItems_->currentRow() : cboItems_->currentIndex(); }

// In editable mode this is the answer to read, since typed text need not match an item and
// currentIndex does not follow each keystroke.
QString TListSelectForm::Text() const {
  if (useListBox_) return lstItems_->currentItem() ? lstItems_->currentItem()->text() : QString();
  return cboItems_->currentText();
}

void TListSelectForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  GuardEvent([&] {
    FitFormToControls(this);
    if (useListBox_) lstItems_->setFocus();
  });
}

bool TListSelectForm::eventFilter(QObject* watched, QEvent* event) {
  if (numbersOnly_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool digit = key->text().size() == 1 && key->text()[0] >= QLatin1Char('0') && key->text()[0] <= QLatin1Char('9');
    if (!digit && key->key() != Qt::Key_Backspace) {
      kit::Beep();
      // Answering true swallows the key, so the line edit never sees it.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TListSelectForm::btnOKClick() {
  // The bounds matter only where a number can be typed; a choice from the list box is accepted as
  // it is.
  if (!useListBox_ && cboItems_->isEditable() && numbersOnly_) {
    const QString message = ListSelectRangeMessage(cboItems_->currentText(), minimum_, maximum_);
    if (!message.isEmpty()) {
      ShowInformation(message);
      cboItems_->lineEdit()->selectAll();
      return;  // the dialog stays open
    }
  }
  accept();
}

bool TListSelectForm::ShowListSelect(const QStringList& items, const QString& caption, const QString& prompt,
                                     int& index) {
  TListSelectForm form;
  form.SetUseListBox(true);
  form.SetItems(items);
  if (!caption.isEmpty()) form.setWindowTitle(caption);
  if (!prompt.isEmpty()) form.SetPrompt(prompt);
  // On Cancel index is left untouched, so the caller's value survives.
  if (kit::RunModal(form) != QDialog::Accepted) return false;
  index = form.ItemIndex();
  return true;
}
