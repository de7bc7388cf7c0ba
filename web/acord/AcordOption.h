/*
 * Holds one option as plain public fields, four texts and a decimal value, which Read fills and
 * CopyFrom duplicates.
 */
#pragma once
// An option of a coverage.
#include <QString>

#include "web/acord/AcordInsSvcMsgAggregate.h"

class AcordOption : public AcordInsSvcMsgAggregate {
 public:
  using AcordInsSvcMsgAggregate::AcordInsSvcMsgAggregate;
  void Clear() override;
  void Read(TtvkXMLNode* element) override;
  void CopyFrom(const AcordOption& source);

  QString OptionTypeCd;
  QString OptionCd;
  double OptionValue = 0;
  QString OptionDescCd;
  QString OptionValueDesc;
};
