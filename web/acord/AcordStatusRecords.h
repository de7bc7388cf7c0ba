/*
 * Declares four independent records of the same shape: Read resets and fills, Clear empties. A new
 * record has empty texts, the same state as after a Read of a null element.
 */
#pragma once
// The status parts of a response: texts only, owned by the reader, not bound to it.
#include <QString>

#include "web/acord/IAcordMessageAggregate.h"

class SignonRs : public IAcordMessageAggregate {
 public:
  void Clear() override;
  void Read(TtvkXMLNode* element) override;

  QString StatusCd, StatusDesc, SignOnRoleCd;
};

class ExtendedStatus : public IAcordMessageAggregate {
 public:
  void Clear() override;
  void Read(TtvkXMLNode* element) override;

  QString Id, IdRefs, ExtendedStatusCd, ExtendedStatusDesc, MissingElementPath;
};

class ChangeStatus : public IAcordMessageAggregate {
 public:
  void Clear() override;
  void Read(TtvkXMLNode* element) override;

  // SequenceNumber is a text, so a plain comparison would put "10" before "9".
  QString IdRef, PreviousRefs, ActionCd, PreviousValue, RefNameCd, ChangeDesc, ChangeStatusSourceCd, SequenceNumber;
};

class PolicySummaryInfo : public IAcordMessageAggregate {
 public:
  void Clear() override;
  void Read(TtvkXMLNode* element) override;

  QString PolicyNumber, FullTermAmt, NetChangeAmt, WrittenAmt, PolicyStatus;
};
