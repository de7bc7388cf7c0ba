/*
 * Judges the entries in a fixed order and stops at the first fault: the company, then the contact
 * fields if Required is set, and last the description. An empty message means nothing was refused.
 */
#include "workspace/CustInfoChecks.h"

#include <utility>

QString RequiredFieldText(const QString& text, bool masked) {
  if (!masked) return text.trimmed();
  QString digits;
  for (const QChar c : text)
    if (c.isDigit()) digits += c;
  return digits;
}

QString RequireField(const QString& text, bool masked, const QString& fieldName) {
  return RequiredFieldText(text, masked).isEmpty() ? QStringLiteral("Please provide a ") + fieldName : QString();
}

TCustInfoFault CheckCustInfo(const TCustInfoEntries& e) {
  if (e.Company.trimmed().isEmpty())
    return {QStringLiteral("You must provide a Company Name or click Cancel"), QStringLiteral("txtCompany")};
  if (e.Required) {
    // Runs in parallel with names: both need the same order, and the loop bound and the masked
    // index below depend on it.
    const std::pair<const QString*, const char*> fields[] = {
        {&e.First, "txtFirst"}, {&e.Last, "txtLast"}, {&e.Street, "txtStreet"}, {&e.City, "txtCity"},
        {&e.State, "txtState"}, {&e.Zip, "txtZip"},   {&e.Work, "txtWork"}};
    const char* names[] = {"First Name", "Last Name", "Street", "City", "State", "Zip Code", "Work Phone"};
    for (int i = 0; i < 7; ++i) {
      // Only the work phone is masked; a mask left with just its brackets and dash has no digits
      // and so counts as empty.
      const bool masked = i == 6;
      const QString message = RequireField(*fields[i].first, masked, QString::fromLatin1(names[i]));
      if (!message.isEmpty()) return {message, QString::fromLatin1(fields[i].second)};
    }
  }
  if (!e.Same && e.Description.trimmed().isEmpty())
    return {QStringLiteral("You must either provide a Quote Description or choose to copy the Customer Information"),
            QStringLiteral("txtLOBDescription")};
  return {};
}
