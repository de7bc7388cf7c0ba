/*
 * Runs CheckChoice over the selected files on accept and, by its answer, stays open, goes on to
 * Qt's checks or closes without them.
 */
#include "controls/KitFileDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include "controls/HelpContext.h"
#include "foundation/EventGuard.h"

TKitFileDialog::TKitFileDialog(QWidget* parent) : QFileDialog(parent) {
  setOption(QFileDialog::DontUseNativeDialog, true);
}

void TKitFileDialog::AddHelpButton(QFileDialog& dialog, int helpContext) {
  if (helpContext == 0) return;
  auto* box = dialog.findChild<QDialogButtonBox*>();
  // A dialog without a button box of Qt's widgets gets no button.
  if (!box) return;
  QPushButton* help = box->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  help->setObjectName(QStringLiteral("btnHelp"));
  QObject::connect(help, &QPushButton::clicked, help,
                   [helpContext] { GuardEvent([helpContext] { kit::ShowHelpContext(helpContext); }); });
}

void TKitFileDialog::accept() {
  TDialogCheck check = TDialogCheck::QtChecks;
  const QStringList chosen = selectedFiles();
  // A check that fails counts as a refusal; without a check or a selection, Qt's checks decide.
  if (CheckChoice && !chosen.isEmpty() && !GuardEvent([&] { check = CheckChoice(chosen); })) check = TDialogCheck::Refuse;
  switch (check) {
    case TDialogCheck::Refuse: return;
    case TDialogCheck::QtChecks: QFileDialog::accept(); return;
    // Calling QDialog directly skips QFileDialog's own tests, such as whether the folder exists.
    case TDialogCheck::Take: QDialog::accept(); return;
  }
}
