#pragma once
// An address, and the agency's details that go on quotes, worksheets and forms.
#include <QString>

class TtvkAddress {
 public:
  virtual ~TtvkAddress() = default;
  virtual void Clear();
  virtual void Assign(const TtvkAddress& source);

  QString Attn;
  QString Street;
  QString City;
  QString State;
  QString Zip;
};

class TAgencyInformation : public TtvkAddress {
 public:
  void Clear() override;
  // Copies the address, and the agency's own fields when the source is agency information.
  void Assign(const TtvkAddress& source) override;

  QString Name;
  QString Phone;
  QString Fax;
  QString EMail;
  QString ProducerID;
};
