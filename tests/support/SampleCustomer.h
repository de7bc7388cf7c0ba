#pragma once
// The employer the window tests quote for: a cafe in Salem with a named contact. Fills a
// customer record or a quote's customer alike.
#include <QString>

template <typename Customer>
void FillSampleCustomer(Customer& customer, const QString& company = QStringLiteral("Pier Cafe")) {
  customer.SetCompany(company);
  customer.SetFirstName(QStringLiteral("Dana"));
  customer.SetLastName(QStringLiteral("Reyes"));
  customer.SetStreet(QStringLiteral("9 Wharf St"));
  customer.SetCity(QStringLiteral("Salem"));
  customer.SetState(QStringLiteral("MA"));
  customer.SetZip(QStringLiteral("01970"));
  customer.SetWorkPhone(QStringLiteral("(978)555-0101"));
}
