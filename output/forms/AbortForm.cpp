/*
 * Shows the page count of a running print job and hands a click on Cancel to the callback given at
 * construction.
 */
#include "output/forms/AbortForm.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/EventGuard.h"

TAbortForm::TAbortForm(int pageCount, std::function<void()> cancel, QWidget* parent)
    : QDialog(parent), pageCount_(pageCount), cancel_(std::move(cancel)) {
  setWindowTitle(QStringLiteral("Printing form"));
  auto* layout = new QVBoxLayout(this);
  lblPrinting = new QLabel(QStringLiteral("Printing:"), this);
  lblPage = new QLabel(this);
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  layout->addWidget(lblPrinting);
  layout->addWidget(lblPage);
  layout->addWidget(btnCancel);
  // The label reads "Page 0 of m." until the caller reports a page.
  SetPage(0);
  connect(btnCancel, &QPushButton::clicked, this, [this] {
    GuardEvent([this] {
      // The callback runs while the form is still open; an empty one is passed over and the form
      // just closes.
      if (cancel_) cancel_();
      close();
    });
  });
}

void TAbortForm::SetPage(int page) {
  lblPage->setText(QStringLiteral("Page ") + QString::number(page) + QStringLiteral(" of ") +
                   QString::number(pageCount_) + QStringLiteral("."));
}
