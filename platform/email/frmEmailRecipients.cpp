/*
 * Asks the agent for a message's recipients and hands back parsed lists. AskRecipients builds the
 * dialog, ties it to the host's window, fills both fields and blocks in exec. Send and Cancel both
 * end in done, which parses the fields on Send and then either keeps the dialog open with an error
 * or stores the lists in To and Cc before it closes. AskRecipients reads those members once exec
 * has returned, while the dialog still exists.
 */
#include "platform/email/frmEmailRecipients.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>

namespace tvkemail {

namespace {

constexpr int kShownWidth = 420;
// 1 << 20 allows 1,048,576 characters. The limit has to stand before AskRecipients fills the
// fields, because QLineEdit cuts a text to the limit in force.
constexpr int kLongestList = 1 << 20;

QLabel* ShownText(const QString& objectName, const QString& text, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(objectName);
  // The label may show a shortened text, so the tooltip carries up to 1000 characters of the full
  // one.
  label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, kShownWidth));
  label->setToolTip(text.left(1000));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

TfrmEmailRecipients::TfrmEmailRecipients(const QString& subject, const QString& attachmentName, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("frmEmailRecipients"));
  setWindowTitle(QStringLiteral("Send E-mail"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Subject:"), ShownText(QStringLiteral("lblSubject"), subject, this));
  form->addRow(QStringLiteral("Attachment:"), ShownText(QStringLiteral("lblAttachment"), attachmentName, this));
  txtTo = new QLineEdit(this);
  txtTo->setObjectName(QStringLiteral("txtTo"));
  txtTo->setPlaceholderText(QStringLiteral("name@example.com, Another Name <other@example.com>"));
  txtTo->setMinimumWidth(kShownWidth);
  txtCc = new QLineEdit(this);
  txtCc->setObjectName(QStringLiteral("txtCc"));
  // A long list pasted in is kept whole, never cut at the edit's usual 32,767 characters.
  txtTo->setMaxLength(kLongestList);
  txtCc->setMaxLength(kLongestList);
  form->addRow(QStringLiteral("&To:"), txtTo);
  form->addRow(QStringLiteral("&Cc:"), txtCc);
  layout->addLayout(form);
  lblError = new QLabel(this);
  lblError->setObjectName(QStringLiteral("lblError"));
  lblError->setWordWrap(true);
  lblError->setStyleSheet(QStringLiteral("color: #b00020;"));
  lblError->hide();
  layout->addWidget(lblError);
  auto* buttons = new QDialogButtonBox(this);
  btnSend = buttons->addButton(QStringLiteral("&Send"), QDialogButtonBox::AcceptRole);
  btnSend->setObjectName(QStringLiteral("btnSend"));
  btnCancel = buttons->addButton(QDialogButtonBox::Cancel);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnSend->setDefault(true);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  txtTo->setFocus();
}

// QDialog's accept and reject both arrive here, so Enter and Escape take the same path as the
// buttons. To is judged before Cc and only the first problem is shown: an empty To with a
// malformed Cc gives the message about To.
void TfrmEmailRecipients::done(int result) {
  if (result == QDialog::Accepted) {
    const TAddressList to = ParseAddressList(txtTo->text());
    const TAddressList cc = ParseAddressList(txtCc->text());
    QString error;
    QLineEdit* wrong = nullptr;
    if (!to.Error.isEmpty()) {
      error = QStringLiteral("To: ") + to.Error;
      wrong = txtTo;
    } else if (to.Mailboxes.isEmpty()) {
      error = QStringLiteral("Type the address of at least one recipient in To.");
      wrong = txtTo;
    } else if (!cc.Error.isEmpty()) {
      error = QStringLiteral("Cc: ") + cc.Error;
      wrong = txtCc;
    }
    if (wrong) {
      lblError->setText(error);
      lblError->show();
      wrong->setFocus();
      // Returning without QDialog::done keeps exec running, so the agent can correct the field and
      // press Send again.
      return;
    }
    To = to.Mailboxes;
    Cc = cc.Mailboxes;
  }
  QDialog::done(result);
}

TRecipientsAnswer AskRecipients(std::intptr_t hostWindow, const QString& subject, const QString& attachmentName,
                                const QString& to, const QString& cc) {
  // In the host's own process its window is a widget; otherwise a foreign window.
  QWidget* host = hostWindow ? QWidget::find(WId(hostWindow)) : nullptr;
  // The id may belong to a child widget; the dialog needs the top-level window above it.
  if (host) host = host->window();
  std::unique_ptr<QWindow> foreign;  // outlives the window that is transient for it
  TfrmEmailRecipients window(subject, attachmentName, host);
  if (!host && hostWindow) {
    // windowHandle() is null until the native window exists; winId() creates it, so the transient
    // parent can be set before exec shows the dialog.
    window.winId();
    foreign.reset(QWindow::fromWinId(WId(hostWindow)));
    if (foreign && window.windowHandle()) window.windowHandle()->setTransientParent(foreign.get());
  }
  window.setWindowModality(Qt::ApplicationModal);
  window.txtTo->setText(to);
  window.txtCc->setText(cc);
  window.txtTo->setFocus();
  TRecipientsAnswer answer;
  answer.Send = window.exec() == QDialog::Accepted;
  // After Cancel both lists are empty, because done fills them only on Send.
  answer.To = window.To;
  answer.Cc = window.Cc;
  return answer;
}

}  // namespace tvkemail
