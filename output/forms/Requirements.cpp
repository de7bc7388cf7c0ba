/*
 * Lays out a small dialog from a message and a list of field names, with the check box and the
 * button sharing the bottom row. The caller reads the answer from IgnoreRequirements after the
 * dialog has closed.
 */
#include "output/forms/Requirements.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmRequirements::TfrmRequirements(const QString& message, const QStringList& fields, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Required Fields"));
  auto* layout = new QVBoxLayout(this);
  lblMessage = new QLabel(message, this);
  lblMessage->setWordWrap(true);
  lstFields = new QListWidget(this);
  lstFields->addItems(fields);
  lblNote = new QLabel(QStringLiteral("Required fields will be highlighted when you click Close"), this);
  btnClose = new QPushButton(QStringLiteral("&Close"), this);
  chkIgnore = new QCheckBox(QStringLiteral("Ignore Requirements"), this);
  layout->addWidget(lblMessage);
  layout->addWidget(lstFields);
  layout->addWidget(lblNote);
  auto* row = new QHBoxLayout;
  row->addWidget(chkIgnore);
  row->addStretch();
  row->addWidget(btnClose);
  layout->addLayout(row);
  // accept() sets the result that IgnoreRequirements tests.
  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
  adjustSize();
}

// Escape or the window's own close button rejects the dialog, so a tick made before leaving that
// way does not count.
bool TfrmRequirements::IgnoreRequirements() const { return result() == QDialog::Accepted && chkIgnore->isChecked(); }
