#pragma once
// Address lists as the mail standard writes them: "Doe, John" <jd@example.test>,
// John Doe <jd@example.test>, jd@example.test (John), a group "Team: a@x, b@y;". A ";"
// between addresses is taken as a "," (agents type it so), and the ";" that closes a group
// ends its entry too ("Team: a@x; c@y" is the group and then c); empty entries are skipped.
#include <QList>
#include <QString>

namespace tvkemail {

struct TMailbox {
  QString DisplayName;  // "" when none was written
  QString Address;      // the addr-spec, plain ASCII, as the envelope takes it
};

struct TAddressList {
  QList<TMailbox> Mailboxes;
  QString Error;  // why the text is no address list, in the agent's words; "" when it is
};

// The longest address the envelope takes (a path of 256 with its angle brackets).
inline constexpr int kMaxAddressLength = 254;

TAddressList ParseAddressList(const QString& text);

// A character an address or a display name may hold unquoted (letters, digits and the
// signs the mail standard allows).
bool IsAtext(QChar c);

}  // namespace tvkemail
