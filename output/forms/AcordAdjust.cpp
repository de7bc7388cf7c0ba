/*
 * Lets the user edit one number in a dialog and hands it back through Value. The starting number
 * is turned into text by FormatAdjust, and the edited text goes back through ParseAdjust when Done
 * is clicked. Cancel rejects the dialog and leaves the number given at construction, so the
 * dialog's result tells the caller whether the number was confirmed.
 */
#include "output/forms/AcordAdjust.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/CurrencyEdit.h"
#include "foundation/EventGuard.h"
#include "foundation/MessageBoxes.h"
#include "output/forms/AcordSettings.h"

const char* const kImageSizeText =
    "Provide a printer adjustment below to increase, or decrease, the image size. The defualt is 1 (100%). If you "
    "want a 1% increase, for example, type 1.010 in the box. Typically you won't need to exceed 1.030";
const char* const kTopMarginText =
    "Provide an amount to increase, or decrease, the image size in tenths of an inch. The defualt is 0. If you want "
    "to move up a tenth of an inch, for example, type -1.000 in the box. Type 1.000 to move down a tenth. A full "
    "inch would be 10.000 (or -10.000)";

TfrmAcordAdjust::TfrmAcordAdjust(const QString& caption, const QString& description, double value, QWidget* parent)
    : QDialog(parent), value_(value) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  lblDescription = new QLabel(description, this);
  lblDescription->setWordWrap(true);
  txtValue = new TCurrencyEdit(this);
  txtValue->SetDisplayFormat(QStringLiteral("0.000"));
  txtValue->SetDecimalPlaces(3);
  txtValue->SetMinValue(-1000);
  txtValue->SetMaxValue(1000);
  txtValue->setText(FormatAdjust(value));
  btnDone = new QPushButton(QStringLiteral("&Done"), this);
  btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  layout->addWidget(lblDescription);
  layout->addWidget(txtValue);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(btnDone);
  row->addWidget(btnCancel);
  layout->addLayout(row);
  connect(btnDone, &QPushButton::clicked, this, [this] { GuardEvent([this] { Done(); }); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmAcordAdjust::Done() {
  // Parsed into a local first, so value_ keeps its earlier number when the text does not parse,
  // and the typed text stays in the box to be corrected.
  double value = 0;
  if (!ParseAdjust(txtValue->text(), value)) {
    ShowError(QStringLiteral("'") + txtValue->text() + QStringLiteral("' is not a valid floating point value"));
    return;
  }
  // Stored before accept(), so whoever reacts to the acceptance already reads the new number.
  value_ = value;
  accept();
}
