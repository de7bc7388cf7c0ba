#pragma once
// A line of business of the response: its coverages. Subclasses find their own line
// element below the policy's parent.
#include <memory>
#include <vector>

#include "web/acord/AcordCoverage.h"

// The line element of the name: a child of the policy node's parent (the response);
// none when a step is missing. Its wrappers are released with it.
class AcordLineElement {
 public:
  AcordLineElement(IAcordInsuranceSvcMsg* owner, const QString& name);
  ~AcordLineElement();
  AcordLineElement(const AcordLineElement&) = delete;
  AcordLineElement& operator=(const AcordLineElement&) = delete;
  TtvkXMLNode* Node() const { return line_; }

 private:
  TtvkXMLNode* policy_ = nullptr;
  TtvkXMLNode* parent_ = nullptr;
  TtvkXMLNode* line_ = nullptr;
};

class AcordLineBusiness : public AcordInsSvcMsgAggregate {
 public:
  using AcordInsSvcMsgAggregate::AcordInsSvcMsgAggregate;
  void Clear() override { coverages_.clear(); }

  int CoverageCount() const { return int(coverages_.size()); }
  AcordCoverage* Coverage(int index) const { return coverages_.at(size_t(index)).get(); }

 protected:
  std::vector<std::unique_ptr<AcordCoverage>> coverages_;
};
