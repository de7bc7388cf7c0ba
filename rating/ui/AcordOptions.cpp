/*
 * Asks how an existing form should be combined with new data and returns the answer as one value.
 * Choose runs the dialog modally, the buttons end it through accept or reject, and Choice then
 * reads the dialog result and the radio buttons.
 */
#include "rating/ui/AcordOptions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/ModalRunner.h"

TfrmAcordOptions::TfrmAcordOptions(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAcordOptions"));
  setWindowTitle(QStringLiteral("Form Options"));
  auto* layout = new QVBoxLayout(this);
  lblQuestion = new QLabel(
      QStringLiteral("A form already exists for this customer/vehicle/policy.  Please choose from the below options"), this);
  lblQuestion->setWordWrap(true);
  rbSaved = new QRadioButton(QStringLiteral("Show the previously saved file as is"), this);
  rbSavedAndNew = new QRadioButton(QStringLiteral("Show the saved file, but use this new data where applicable"), this);
  rbNew = new QRadioButton(QStringLiteral("Ignore the old file and use only new data and empty fields"), this);
  // One option is checked from the start, and radio buttons with the same parent exclude each
  // other, so Done always has an answer.
  rbSavedAndNew->setChecked(true);
  btnDone = new QPushButton(QStringLiteral("&Done"), this);
  btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  btnDone->setDefault(true);
  rbSaved->setObjectName(QStringLiteral("rbSaved"));
  rbSavedAndNew->setObjectName(QStringLiteral("rbSavedAndNew"));
  rbNew->setObjectName(QStringLiteral("rbNew"));
  btnDone->setObjectName(QStringLiteral("btnDone"));
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  layout->addWidget(lblQuestion);
  layout->addWidget(rbSaved);
  layout->addWidget(rbSavedAndNew);
  layout->addWidget(rbNew);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnDone);
  buttons->addWidget(btnCancel);
  // The button row was made without a parent; addLayout gives it one, which then frees it.
  layout->addLayout(buttons);
  connect(btnDone, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TAcordDataChoice TfrmAcordOptions::Choice() const {
  // Must come first: the radio buttons keep their state after Cancel and would otherwise pass for
  // an answer.
  if (result() != QDialog::Accepted) return TAcordDataChoice::Cancelled;
  if (rbSaved->isChecked()) return TAcordDataChoice::ShowSaved;
  if (rbNew->isChecked()) return TAcordDataChoice::NewOnly;
  return TAcordDataChoice::SavedAndNew;
}

TAcordDataChoice TAcordOptionsDialog::Choose() {
  TfrmAcordOptions dialog(parent_);
  // Choice is meaningful only after this returns, since the result is set when the dialog ends.
  kit::RunModal(dialog);
  return dialog.Choice();
}
