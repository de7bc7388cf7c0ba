#pragma once
// The ids an item carries for the agency, the insurer and other systems.
#include <QString>
#include <memory>
#include <vector>

#include "web/acord/AcordInsSvcMsgAggregate.h"

class AcordOtherIdentifier : public AcordInsSvcMsgAggregate {
 public:
  using AcordInsSvcMsgAggregate::AcordInsSvcMsgAggregate;
  void Clear() override;
  void Read(TtvkXMLNode* element) override;
  void ReadMessage() override { Clear(); }

  QString OtherIdTypeCd;
  QString OtherId;
};

class AcordItemIdInfo : public AcordInsSvcMsgAggregate {
 public:
  using AcordInsSvcMsgAggregate::AcordInsSvcMsgAggregate;
  void Clear() override;
  void Read(TtvkXMLNode* element) override;
  void ReadMessage() override { Clear(); }

  int OtherIdentifierCount() const { return int(otherIdentifiers_.size()); }
  AcordOtherIdentifier* OtherIdentifier(int index) const { return otherIdentifiers_.at(size_t(index)).get(); }
  // The first whose type is exactly the text; none when absent.
  AcordOtherIdentifier* FindOtherIdentifier(const QString& type) const;

  QString AgencyId;
  QString InsurerId;
  QString SystemId;

 private:
  std::vector<std::unique_ptr<AcordOtherIdentifier>> otherIdentifiers_;
};
