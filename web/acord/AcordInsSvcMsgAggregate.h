#pragma once
// An aggregate that belongs to a reader's message: it reaches the message's nodes through
// its owner and binds what it makes to the same owner.
#include <QString>

#include "web/acord/IAcordMessageAggregate.h"

class IAcordInsuranceSvcMsg;

class AcordInsSvcMsgAggregate : public IAcordMessageAggregate {
 public:
  explicit AcordInsSvcMsgAggregate(IAcordInsuranceSvcMsg* owner) : owner_(owner) {}
  IAcordInsuranceSvcMsg* Owner() const { return owner_; }

  QString Id;  // the element's "id" where a class reads it

 private:
  IAcordInsuranceSvcMsg* owner_;
};
