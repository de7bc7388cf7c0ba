#pragma once
// Owns a response reader prepared by the subclass. Made in two steps: construct, then
// Initialise, which creates the reader and lets the subclass register its aggregates.
#include <memory>

#include "web/acord/AcordInsuranceSvcMsg.h"

class TInsuranceSvcMessage {
 public:
  virtual ~TInsuranceSvcMessage();
  TInsuranceSvcMessage(const TInsuranceSvcMessage&) = delete;
  TInsuranceSvcMessage& operator=(const TInsuranceSvcMessage&) = delete;

  void Initialise();
  AcordInsuranceSvcMsg* Message() const { return message_.get(); }

  // Reads the response file, then AfterRead.
  void ReadResponse(const QString& fileName);
  // The work after the reader has read a response.
  virtual void AfterRead() {}

  // Each list's lines, each followed by CR LF.
  QString MessagesText() const;
  QString StatusTextsText() const;
  QString MsgStatusDesc() const { return message_->MsgStatusDesc(); }

 protected:
  TInsuranceSvcMessage() = default;
  // A new reader with no file name.
  virtual std::unique_ptr<AcordInsuranceSvcMsg> CreateMessage();
  virtual void AddMessageDetailAggregates(AcordInsuranceSvcMsg& /*message*/) {}

 private:
  std::unique_ptr<AcordInsuranceSvcMsg> message_;
};
