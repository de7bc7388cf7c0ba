#pragma once
// The real-time rating object of one line of business: a response reader with the line's
// aggregate registered, and the checks run after a read. Made by TRealTimeFactory.
#include <QString>

#include "web/acord/AcordHomeLineBusiness.h"
#include "web/acord/AcordPersAutoLineBusiness.h"
#include "web/acord/InsuranceSvcMessage.h"

class TRealTimeRate : public TInsuranceSvcMessage {
 public:
  const QString& LOBCode() const { return lobCode_; }
  const QString& CompanyCode() const { return companyCode_; }
  AcordLineBusiness* LineBusiness() const { return lineBusiness_; }

  // Runs the authentication check.
  void AfterRead() override;
  // The joined message, status and description texts name a refused login: the
  // result text becomes "AuthenticationError".
  void CheckAuthenticationError();

 protected:
  TRealTimeRate(const QString& lobCode, const QString& companyCode) : lobCode_(lobCode), companyCode_(companyCode) {}
  // Registers the line aggregate the subclass made.
  void AddMessageDetailAggregates(AcordInsuranceSvcMsg& message) override;

  AcordLineBusiness* lineBusiness_ = nullptr;  // owned by the reader

 private:
  QString lobCode_;
  QString companyCode_;
};

class TAutoRealTimeRate : public TRealTimeRate {
 public:
  AcordPersAutoLineBusiness* AutoLine() const { return static_cast<AcordPersAutoLineBusiness*>(lineBusiness_); }
  int VehicleCount() const { return AutoLine()->VehicleCount(); }
  AcordPersVeh* Vehicle(int index) const { return AutoLine()->Vehicle(index); }

  // The MVRF coverage copy, then the authentication check.
  void AfterRead() override;

 protected:
  friend class TRealTimeFactory;
  TAutoRealTimeRate(const QString& lobCode, const QString& companyCode) : TRealTimeRate(lobCode, companyCode) {}
  void AddMessageDetailAggregates(AcordInsuranceSvcMsg& message) override;

 private:
  void CopyMVRFCoverage();
};

class THomeRealTimeRate : public TRealTimeRate {
 public:
  AcordHomeLineBusiness* HomeLine() const { return static_cast<AcordHomeLineBusiness*>(lineBusiness_); }

 protected:
  friend class TRealTimeFactory;
  THomeRealTimeRate(const QString& lobCode, const QString& companyCode) : TRealTimeRate(lobCode, companyCode) {}
  void AddMessageDetailAggregates(AcordInsuranceSvcMsg& message) override;
};
