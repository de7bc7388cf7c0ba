#pragma once
// The rating information a quote makes for itself: its locations and risks, and for
// workers' compensation the plan's clerical, sales and drivers classes and its factors.
// Made in two steps (construct, then Init) so that a subclass chooses its location list;
// Create<T> does both.
#include <memory>

#include "rating/SelectableItemsList.h"
#include "rating/TessaronClass.h"
#include "rating/TessaronFactors.h"

class TQuote;

class TBasicRateInfo {
 public:
  explicit TBasicRateInfo(TQuote* quote = nullptr) : Quote(quote) {}
  virtual ~TBasicRateInfo() = default;
  TBasicRateInfo(const TBasicRateInfo&) = delete;
  TBasicRateInfo& operator=(const TBasicRateInfo&) = delete;

  template <typename T = TBasicRateInfo>
  static std::unique_ptr<T> Create(TQuote* quote = nullptr) {
    auto info = std::make_unique<T>(quote);
    info->Init();
    return info;
  }
  // Creates the location list (virtual) and the risk list.
  void Init() {
    Locations = CreateLocationList();
    Risks = std::make_unique<TRiskList>();
  }

  virtual std::unique_ptr<TLocationList> CreateLocationList() { return std::make_unique<TLocationList>(); }
  virtual int GetStateCount() const { return 1; }

  TQuote* Quote;
  std::unique_ptr<TLocationList> Locations;
  std::unique_ptr<TRiskList> Risks;
};

class TBasicWCRateInfo : public TBasicRateInfo {
 public:
  using TBasicRateInfo::TBasicRateInfo;

  // The plan's classes (owned by the rate book's class list).
  TTessaronClass* ClericalClass = nullptr;
  TTessaronClass* SalesClass = nullptr;
  TTessaronClass* DriversClass = nullptr;
  // Loaded on the first calculation.
  std::unique_ptr<TTessaronFactors> Factors;
};
