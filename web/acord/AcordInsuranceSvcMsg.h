#pragma once
// Reads one insurance-service response file into the model: sign-on and message status,
// policy summary, remarks, real-time rating messages, and the aggregates registered
// before the read (the policy always first). It can read again: each read starts clear.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "web/acord/AcordStatusRecords.h"
#include "web/acord/IAcordMessage.h"

class AcordPCPolicy;
class TtvkXMLDocument;

class AcordInsuranceSvcMsg : public IAcordInsuranceSvcMsg {
 public:
  explicit AcordInsuranceSvcMsg(const QString& fileName);
  ~AcordInsuranceSvcMsg() override;

  TtvkXMLDocument* GetXMLDocument() const override { return document_.get(); }
  // None before a successful read, when the element is missing, and after Clear.
  TtvkXMLNode* GetInsuranceSvcNode() const override { return insuranceSvcNode_; }
  QString GetSignonStatusCd() const override { return signonRs_.StatusCd; }
  QString GetSignonStatusDesc() const override { return signonRs_.StatusDesc; }
  QStringList& GetMessages() override { return messages_; }
  QStringList& GetStatusTexts() override { return statusTexts_; }
  void Clear() override;
  // Clears, then loads the file and reads it. A missing name or file raises a plain
  // Exception; load errors, bad dates and numbers pass on, keeping what was read.
  void Read() override;
  // Reads the named file, which becomes the reader's file.
  void ReadFile(const QString& fileName);
  // Reads the model from the document already held (a read after the load, or a
  // document built in memory).
  void ReadDocument();

  TtvkXMLNode* GetResponseNode() const override { return responseNode_; }
  TtvkXMLNode* GetPolicyNode() const override { return policyNode_; }
  int AddAggregate(IAcordMessageAggregate* aggregate) override;
  int RemoveAggregate(IAcordMessageAggregate* aggregate) override;
  IAcordMessageAggregate* FindAggregate(const std::type_info& type) const override;
  template <class T>
  T* FindAggregate() const { return static_cast<T*>(FindAggregate(typeid(T))); }
  int AggregateCount() const { return int(aggregates_.size()); }

  void SetResultText(const QString& text) { resultText_ = text; }
  const QString& ResultText() const { return resultText_; }
  const QString& FileName() const { return fileName_; }
  // The file's modification time when last read: "mm/dd/yyyy h:nn am/pm", the date alone
  // at midnight.
  const QString& FileTimeText() const { return fileTimeText_; }

  AcordPCPolicy& Policy() const { return *policy_; }
  const SignonRs& Signon() const { return signonRs_; }
  const PolicySummaryInfo& Summary() const { return policySummary_; }
  int ExtendedStatusCount() const { return int(extendedStatuses_.size()); }
  const ExtendedStatus& ExtendedStatusAt(int index) const { return *extendedStatuses_.at(size_t(index)); }
  int ChangeStatusCount() const { return int(changeStatuses_.size()); }
  const ChangeStatus& ChangeStatusAt(int index) const { return *changeStatuses_.at(size_t(index)); }
  const QStringList& PolicyRemarks() const { return policyRemarks_; }
  const QString& LOBCd() const { return lobCd_; }
  const QString& MsgStatusCd() const { return msgStatusCd_; }
  const QString& MsgErrorCd() const { return msgErrorCd_; }
  const QString& MsgStatusDesc() const { return msgStatusDesc_; }

 protected:
  // Called once the InsuranceSvc, response and policy nodes are located.
  virtual void NodesLocated() {}

 private:
  void LocateNodes();
  void ReadRealTimeMessages(TtvkXMLNode* root);
  void ReadMsgStatus(TtvkXMLNode* status, QString& statusId);
  void ReadRemarks(const QString& statusId);

  QString fileName_;
  QString fileTimeText_;
  std::unique_ptr<TtvkXMLDocument> document_;
  TtvkXMLNode* insuranceSvcNode_ = nullptr;
  TtvkXMLNode* responseNode_ = nullptr;
  TtvkXMLNode* policyNode_ = nullptr;
  std::vector<std::unique_ptr<IAcordMessageAggregate>> aggregates_;
  QStringList messages_;
  QStringList statusTexts_;
  QStringList policyRemarks_;
  SignonRs signonRs_;
  AcordPCPolicy* policy_;
  PolicySummaryInfo policySummary_;
  std::vector<std::unique_ptr<ExtendedStatus>> extendedStatuses_;
  std::vector<std::unique_ptr<ChangeStatus>> changeStatuses_;
  QString lobCd_;
  QString resultText_;
  QString msgStatusCd_;
  QString msgErrorCd_;
  QString msgStatusDesc_;
};
