#pragma once
// A coverage's limit (and, as a subclass, its deductible): a formatted value and what it
// applies to, read from the applies-to element the class names.
#include <QString>

#include "web/acord/AcordInsSvcMsgAggregate.h"

class AcordLimit : public AcordInsSvcMsgAggregate {
 public:
  explicit AcordLimit(IAcordInsuranceSvcMsg* owner) : AcordLimit(owner, QStringLiteral("LimitAppliesToCd")) {}
  void Clear() override;
  void Read(TtvkXMLNode* element) override;
  void CopyFrom(const AcordLimit& source);

  QString Value;
  QString AppliesToCd;
  QString AppliesToElement;  // kept by Clear

 protected:
  AcordLimit(IAcordInsuranceSvcMsg* owner, const QString& appliesToElement)
      : AcordInsSvcMsgAggregate(owner), AppliesToElement(appliesToElement) {}
};

class AcordDeductible : public AcordLimit {
 public:
  explicit AcordDeductible(IAcordInsuranceSvcMsg* owner) : AcordLimit(owner, QStringLiteral("DeductibleAppliesToCd")) {}
};
