#pragma once
// The faces of an insurance-service response reader: the message as a whole, and the
// service message with its response and policy nodes and its registered aggregates.
#include <QString>
#include <QStringList>
#include <typeinfo>

class IAcordMessageAggregate;
class TtvkXMLDocument;
class TtvkXMLNode;

class IAcordMessage {
 public:
  IAcordMessage() = default;
  virtual ~IAcordMessage() = default;
  IAcordMessage(const IAcordMessage&) = delete;
  IAcordMessage& operator=(const IAcordMessage&) = delete;

  virtual TtvkXMLDocument* GetXMLDocument() const = 0;
  virtual TtvkXMLNode* GetInsuranceSvcNode() const = 0;
  virtual QString GetSignonStatusCd() const = 0;
  virtual QString GetSignonStatusDesc() const = 0;
  virtual QStringList& GetMessages() = 0;
  virtual QStringList& GetStatusTexts() = 0;
  virtual void Clear() = 0;
  virtual void Read() = 0;
};

class IAcordInsuranceSvcMsg : public IAcordMessage {
 public:
  virtual TtvkXMLNode* GetResponseNode() const = 0;
  virtual TtvkXMLNode* GetPolicyNode() const = 0;
  // The reader owns an added aggregate; its index comes back.
  virtual int AddAggregate(IAcordMessageAggregate* aggregate) = 0;
  // Hands the aggregate back to the caller; its former index, -1 when it was not there.
  virtual int RemoveAggregate(IAcordMessageAggregate* aggregate) = 0;
  // The first aggregate of exactly that class (a subclass does not match).
  virtual IAcordMessageAggregate* FindAggregate(const std::type_info& type) const = 0;
};
