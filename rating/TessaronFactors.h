#pragma once
// The rating factors of one plan, state and rate set (a WCPREM row), with the plan's
// hazard codes when it uses them.
#include <QtGlobal>
#include <memory>

#include "foundation/SortedList.h"

class THazardCodeSet : public TSortedList<int> {
 public:
  THazardCodeSet();
  ~THazardCodeSet() override;
  // Adds a copy of the code; a code already there raises ESortedListError.
  void AddCode(int code);
  bool Contains(int code);
};

struct TTessaronFactors {
  bool CNST_ALLOW = false;
  double PRM_DSC_PR = 0;
  qint32 PRM_DSC_MN = 0;
  double ASSESSMENT = 0;
  bool ASS_PERCNT = false;
  qint32 EXP_CNT_HI = 0;
  qint32 EXP_CNT_MD = 0;
  qint32 EXP_CNT_LO = 0;
  qint32 EXP_RATE_C = 0;
  qint32 EXPLCUTOFF = 0;
  qint32 EXPMCUTOFF = 0;
  qint32 LOSS_C_CUT = 0;
  bool USE_HAZ_CD = false;
  qint32 HAZ_CD_TYP = 0;
  std::unique_ptr<THazardCodeSet> HazardCodes;  // null unless USE_HAZ_CD
  double Terror = 0;
  double Terror_Dom = 0;
  double Misc_Fact1 = 0;
  double Misc_Fact2 = 0;
  double Misc_Fact3 = 0;
  qint32 EXP_PER_EM = 0;
  qint32 EPM_MAX = 0;
};
