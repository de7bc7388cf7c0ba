#pragma once
// What the demonstration rate book's input sets hold, shared by the window-free and the
// window tests of the rating inputs.
#include <QString>
#include <QStringList>
#include <vector>

#include "RateBookFixture.h"
#include "foundation/CBTable.h"
#include "rating/ControlInterface.h"

namespace inputsets {

constexpr int MA = 13;
constexpr int NJ = 15;

inline const QStringList kMassachusettsNames = {
    "lblPartTwo", "lstPartTwo", "lblExpMod",  "txtExpMod",      "lblMerit",   "lstMerit",
    "lblBenefits", "lstBenefits", "lblMedical", "lstMedical",   "lblARAP",    "txtARAP",
    "lblConstCredit", "txtConstCredit", "lblLossMgmt", "txtLossMgmt", "lblFees", "txtFees"};

inline const QStringList kNewJerseyNames = {
    "lblPartTwo", "lstPartTwo", "lblExpMod", "txtExpMod", "lblManagedCare", "txtManagedCare", "chkManagedCare",
    "lblConstCredit", "txtConstCredit", "lblNJERN", "txtNJERN", "lblPPAPFactor", "txtPPAPFactor",
    "lblTerrorism", "txtTerrorism", "lblTerrorismDom", "txtTerrorismDom", "lblPremiumDiscount",
    "lstPremiumDiscount"};

// A list of the set and the entry it starts on.
struct DefaultChoice {
  const char* name;
  const char* text;
  int count;
};
inline const std::vector<DefaultChoice> kMassachusettsDefaults = {
    {"lstPartTwo", "100/500/100", 3}, {"lstMerit", "0", 5}, {"lstBenefits", "0", 4}, {"lstMedical", "0", 5}};
inline const std::vector<DefaultChoice> kNewJerseyDefaults = {{"lstPartTwo", "100/500/100", 3},
                                                             {"lstPremiumDiscount", "Table Y", 3}};

inline QStringList namesOf(const TControlInterface& controls) {
  QStringList names;
  for (const auto& spec : controls.Specs) names << spec->Name;
  return names;
}

// Loads the quote's set of a state and rate set as the quote-detail window does.
inline void loadSet(TControlInterface& controls, TTessaronDatabase& db, IInputControlOwner* owner, int state,
                    int rateSet) {
  controls.LoadControls(*db.WCINPUTS, *db.INP_DATA, owner, false, rateSet, 1, rateSet, state);
}

// The header of WCINPUTS for tests that write their own rows.
inline const QString kInputsHeader = QStringLiteral(
    "ID:C:6:0,ID2:C:6:0,Form_ID:C:6:0,Index:N:3:0,Active:L:1:0,Caption:C:40:0,Name:C:20:0,Type:N:2:0,"
    "Left:N:5:0,Top:N:5:0,Height:N:4:0,Width:N:4:0,Tab_Order:N:3:0,Max_Length:N:4:0,Mask:C:30:0,"
    "Decimals:N:2:0,Enabled:L:1:0,Visible:L:1:0,Read_Only:L:1:0,Checked:L:1:0,Value:N:12:4,Data_Field:N:4:0\n"
    "#tag ID_INDEX ID+ID2+Form_ID+STR(Index,3)\n");

}  // namespace inputsets
