/*
 * Builds a dialog shell whose content area takes the spare height through its stretch of 1;
 * whoever fills Contents must also set its least size, because no layout computes one.
 */
#include "workspace/ui/frmPremiumDetail.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "workspace/DialogParts.h"

TfrmPremiumDetail::TfrmPremiumDetail(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmPremiumDetail"));
  setWindowTitle(QStringLiteral("Premium Detail"));
  Contents = new QWidget(this);
  Contents->setObjectName(QStringLiteral("Contents"));
  btnClose = NamedButton(this, QStringLiteral("&Close"), "btnClose");
  btnClose->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Contents, 1);
  layout->addWidget(btnClose, 0, Qt::AlignRight);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}
