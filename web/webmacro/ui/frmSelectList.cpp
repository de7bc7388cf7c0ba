/*
 * Shows a fixed-size modal dialog with a value and a list of options, and reports the position of
 * the option the user picks. Choose builds the dialog, runs it and then reads ItemIndex, which
 * depends on the list's selection. The Done button and a double click both pass through
 * btnDoneClick, so either route closes the dialog only with a selection; Cancel rejects it.
 */
#include "web/webmacro/ui/frmSelectList.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "foundation/EventGuard.h"
#include "controls/ModalRunner.h"

TfrmSelectList::TfrmSelectList(const QString& value, const QStringList& options, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSelectList"));
  setWindowTitle(QStringLiteral("List Options"));
  setStyleSheet(QStringLiteral("QDialog { background: white; }"));
  auto* notice = new QLabel(
      QStringLiteral("The value you've provided isn't available on the Web Page.  Please select an alternativate"), this);
  notice->setWordWrap(true);
  notice->setGeometry(8, 8, 320, 32);
  auto* valueCaption = new QLabel(QStringLiteral("Your Value"), this);
  valueCaption->setGeometry(8, 48, 320, 16);
  lblValue_ = new QLabel(QStringLiteral(" ") + value, this);
  lblValue_->setObjectName(QStringLiteral("lblValue"));
  lblValue_->setGeometry(8, 66, 320, 16);
  auto* listCaption = new QLabel(QStringLiteral("Available Values"), this);
  listCaption->setGeometry(8, 90, 320, 16);
  List_ = new QListWidget(this);
  List_->setObjectName(QStringLiteral("List"));
  List_->setGeometry(8, 108, 320, 150);
  // Options are added in the order given and not sorted, so a row number equals the position in
  // options.
  List_->addItems(options);
  btnSend_ = new QPushButton(QStringLiteral("&Done"), this);
  btnSend_->setObjectName(QStringLiteral("btnSend"));
  btnSend_->setGeometry(162, 266, 80, 26);
  btnSend_->setDefault(true);
  btnCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel_->setObjectName(QStringLiteral("btnCancel"));
  btnCancel_->setGeometry(248, 266, 80, 26);
  setFixedSize(336, 300);
  connect(btnSend_, &QPushButton::clicked, this, [this] { GuardEvent([&] { btnDoneClick(); }); });
  connect(List_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    GuardEvent([&] {
      // The selection is set first because btnDoneClick asks ItemIndex, which reads the selected
      // items and not the item that was double-clicked.
      item->setSelected(true);
      btnDoneClick();
    });
  });
  connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// The chosen option is the selected one: focus alone makes a current item, not a choice.
int TfrmSelectList::ItemIndex() const {
  const auto chosen = List_->selectedItems();
  return chosen.isEmpty() ? -1 : List_->row(chosen.constFirst());
}

// Done closes only with an option chosen.
void TfrmSelectList::btnDoneClick() {
  if (ItemIndex() >= 0) accept();
}

bool TfrmSelectList::Choose(const QString& value, const QStringList& options, int& index) {
  TfrmSelectList form(value, options);
  // Cleared before the dialog runs, so a cancelled dialog leaves -1 and not the caller's earlier
  // value.
  index = -1;
  if (kit::RunModal(form) != QDialog::Accepted) return false;
  index = form.ItemIndex();
  return index >= 0;
}
