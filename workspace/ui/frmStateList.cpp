/*
 * Presents the plans its opener has put into lstPlans and ends as accepted or rejected. The opener
 * fills the list and may change the selection mode before showing it, then reads the selected rows
 * from the list itself.
 */
#include "workspace/ui/frmStateList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "workspace/DialogParts.h"

TfrmStateList::TfrmStateList(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmStateList"));
  setWindowTitle(QStringLiteral("New Quote"));
  auto* label = new QLabel(QStringLiteral("Choose State to Quote:"), this);
  lstPlans = new QListWidget(this);
  lstPlans->setObjectName(QStringLiteral("lstPlans"));
  btnSelect = NamedButton(this, QStringLiteral("&Select"), "btnSelect");
  btnSelect->setDefault(true);
  btnCancel = NamedButton(this, QStringLiteral("C&ancel"), "btnCancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(lstPlans);
  layout->addLayout(ButtonRow({btnSelect, btnCancel}));
  connect(btnSelect, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(lstPlans, &QListWidget::itemDoubleClicked, this, [this] {
    // A double click settles a single choice; with several selectable rows it only selects.
    if (lstPlans->selectionMode() == QAbstractItemView::SingleSelection) accept();
  });
}

// Preselects the first row so that Enter works at once; a current row set by the opener is kept,
// and an empty list is left alone.
void TfrmStateList::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (lstPlans->count() > 0 && !lstPlans->currentItem()) lstPlans->setCurrentRow(0);
}
