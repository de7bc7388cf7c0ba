#pragma once
// The submission dialog's feedback link: a message to the maker's support address
// through the e-mail plug-in, reached through a replaceable sender.
#include <QString>
#include <functional>

// The plug-in's send: recipient, second text, subject, fourth text, attachment, body
// file; true when sent. Failures may raise.
using TEmailSender = std::function<bool(const QString&, const QString&, const QString&, const QString&,
                                        const QString&, const QString&)>;
// Installs the sender (tests); an empty one restores the plug-in's SendEmail. Returns the
// one it replaces.
TEmailSender SetEmailSender(TEmailSender sender);

inline constexpr char kWCRIBFeedbackSubject[] = "Feedback on MA Tessaron website integration";

// Sends the feedback message to the support address; the sender's answer.
bool SendWCRIBFeedback(const QString& supportAddress);
