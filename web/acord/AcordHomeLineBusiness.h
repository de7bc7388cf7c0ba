#pragma once
// The homeowners line: the main dwelling and further dwellings, whose coverages all
// gather in the line's one list, watercraft and property schedules.
#include <memory>
#include <vector>

#include "web/acord/AcordDwell.h"
#include "web/acord/AcordLineBusiness.h"
#include "web/acord/AcordPropertySchedule.h"
#include "web/acord/AcordWatercraft.h"

class AcordHomeLineBusiness : public AcordLineBusiness {
 public:
  using AcordLineBusiness::AcordLineBusiness;
  void Clear() override;
  void ReadMessage() override;

  // None until a read finds the home line; replaced by each such read.
  AcordDwell* MainDwelling() const { return mainDwelling_.get(); }
  int DwellingCount() const { return int(dwellings_.size()); }
  AcordDwell* Dwelling(int index) const { return dwellings_.at(size_t(index)).get(); }
  int WatercraftCount() const { return int(watercraft_.size()); }
  AcordWatercraft* Watercraft(int index) const { return watercraft_.at(size_t(index)).get(); }
  int PropertyScheduleCount() const { return int(propertySchedules_.size()); }
  AcordPropertySchedule* PropertySchedule(int index) const { return propertySchedules_.at(size_t(index)).get(); }

 private:
  std::unique_ptr<AcordDwell> mainDwelling_;
  std::vector<std::unique_ptr<AcordDwell>> dwellings_;
  std::vector<std::unique_ptr<AcordWatercraft>> watercraft_;
  std::vector<std::unique_ptr<AcordPropertySchedule>> propertySchedules_;
};
