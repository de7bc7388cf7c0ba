#pragma once
// The personal auto line: coverages, drivers and vehicles.
#include <memory>
#include <vector>

#include "web/acord/AcordLineBusiness.h"
#include "web/acord/AcordPersDriver.h"
#include "web/acord/AcordPersVeh.h"

class AcordPersAutoLineBusiness : public AcordLineBusiness {
 public:
  using AcordLineBusiness::AcordLineBusiness;
  void Clear() override;
  void Read(TtvkXMLNode*) override { Clear(); }
  void ReadMessage() override;

  int DriverCount() const { return int(drivers_.size()); }
  AcordPersDriver* Driver(int index) const { return drivers_.at(size_t(index)).get(); }
  int VehicleCount() const { return int(vehicles_.size()); }
  AcordPersVeh* Vehicle(int index) const { return vehicles_.at(size_t(index)).get(); }
  // The line's coverages own the coverage from now on; none is ignored.
  void AddCoverage(std::unique_ptr<AcordCoverage> coverage);

 private:
  std::vector<std::unique_ptr<AcordPersDriver>> drivers_;
  std::vector<std::unique_ptr<AcordPersVeh>> vehicles_;
};
