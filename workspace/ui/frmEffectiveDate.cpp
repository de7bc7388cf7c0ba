/*
 * Asks for one effective date, typed into the edit or picked from its calendar. A picked date
 * reaches date_ through AcceptDate, but OK reads the edit again and overwrites date_, so the edit
 * has the last word. The dialog closes as accepted only with a valid date, and the opener should
 * read ResultDate() after that. The steps are logged when an application info object was given.
 */
#include "workspace/ui/frmEffectiveDate.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/DateEdit.h"
#include "controls/DateUtil.h"
#include "foundation/EventGuard.h"
#include "foundation/AppInfo.h"
#include "foundation/MessageBoxes.h"
#include "workspace/DialogParts.h"

TfrmEffectiveDate::TfrmEffectiveDate(QWidget* owner, TAppInfo* appInfo, TDateTime date)
    : QDialog(owner), appInfo_(appInfo), date_(date) {
  setObjectName(QStringLiteral("frmEffectiveDate"));
  setWindowTitle(QStringLiteral("Effective Date"));
  auto* label = new QLabel(QStringLiteral("Type a date or click the calender button"), this);
  txtDate = new TDateEdit(this);
  txtDate->setObjectName(QStringLiteral("txtDate"));
  txtDate->SetCheckOnExit(true);
  btnOK = NamedButton(this, QStringLiteral("&Ok"), "btnOK");
  btnOK->setDefault(true);
  btnCancel = NamedButton(this, QStringLiteral("&Cancel"), "btnCancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(txtDate);
  layout->addLayout(ButtonRow({btnOK, btnCancel}));

  connect(btnOK, &QPushButton::clicked, this, [this] { GuardEvent([this] { btnOKClick(); }); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Assigned before SetDate below, so the handler is in place from the first date the edit
  // receives.
  txtDate->OnAcceptDate = [this](TDateTime& picked, bool& accept) { AcceptDate(picked, accept); };

  txtDate->SetDate(date);
  log(QStringLiteral("Effective Form - Create - Text Box Date = ") + DateToStr(txtDate->GetDate()));
}

void TfrmEffectiveDate::log(const QString& text) const {
  if (appInfo_) appInfo_->Log(text);
}

// Accepts the picked date without a check of its own; btnOKClick does the validating.
void TfrmEffectiveDate::AcceptDate(TDateTime& date, bool& accept) {
  accept = true;
  // Pending events are handled here, so other handlers may run before date_ takes the picked date.
  QCoreApplication::processEvents();
  log(QStringLiteral("Effective Form - AcceptDate Method - ADate = ") + DateToStr(date));
  date_ = date;
  log(QStringLiteral("Effective Form - AcceptDate Method - FDate = ") + DateToStr(date_));
}

void TfrmEffectiveDate::btnOKClick() {
  // The edit's date, typed or picked; an empty or unreadable field is the null date,
  // which is no date for a quote.
  const TDateTime date = txtDate->GetDate();
  // A refused date leaves date_ as it was and the dialog open, with the focus back in the edit.
  if (date == NullDate || !kit::ValidDate(date)) {
    ShowInformation(QStringLiteral("Please provide a valid date"));
    txtDate->setFocus();
    return;
  }
  date_ = date;
  accept();
}
