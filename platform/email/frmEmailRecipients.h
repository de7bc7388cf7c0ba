#pragma once
// The plug-in's question when a message comes without a recipient: To and Cc, with the
// subject and the attachment's name shown; Send (the default button, To focused) or
// Cancel. Send takes the window away only when both fields hold address lists.
#include <QDialog>
#include <QList>
#include <QString>
#include <cstdint>

#include "platform/email/AddressList.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tvkemail {

class TfrmEmailRecipients : public QDialog {
 public:
  TfrmEmailRecipients(const QString& subject, const QString& attachmentName, QWidget* parent);

  void done(int result) override;

  QLineEdit* txtTo = nullptr;
  QLineEdit* txtCc = nullptr;
  QLabel* lblError = nullptr;
  QPushButton* btnSend = nullptr;
  QPushButton* btnCancel = nullptr;
  // What Send took.
  QList<TMailbox> To, Cc;
};

struct TRecipientsAnswer {
  bool Send = false;
  QList<TMailbox> To, Cc;
};

// Asks the agent, the window transient for the host's window of that native id (0: none),
// its fields filled with to and cc.
TRecipientsAnswer AskRecipients(std::intptr_t hostWindow, const QString& subject, const QString& attachmentName,
                                const QString& to, const QString& cc);

}  // namespace tvkemail
