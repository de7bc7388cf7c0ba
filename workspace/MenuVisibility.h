#pragma once
// Which of the main window's optional menu items an installation shows: the maintenance
// items of "DebugOptionsOn", the two help texts, and the broker-5 items.
struct TMenuVisibility {
  // mnuUpperCase, mnuChooseState, mnuAddNewClassFile, CopyInputs1, CopyHazardCodes1,
  // CreateDistributionData1, mnuDeleteClassCodes.
  bool MaintenanceItems = false;
  // mnuFrequentlyAsked, mnuOpNotes.
  bool HelpTexts = true;
  // mnuPoolApp.
  bool PoolApplication = false;
  // mnuMAApp2003 and mnuMAApp2007 (both, so either version can be chosen again).
  bool MAApplicationVersions = false;
};

// debugOptionsOn: "DebugOptionsOn" of section "General" of the program's INI file. With it
// the maintenance items show and the help texts only for brokers 1 and 5.
TMenuVisibility MenuVisibilityFor(bool debugOptionsOn, int brokerId);
