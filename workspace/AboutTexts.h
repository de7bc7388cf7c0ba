#pragma once
// The texts of the About box, read from About.ini in the data folder: section
// "Broker_" + the broker id, and "Detail" for the version and the active state.
#include <QString>

struct TAboutTexts {
  QString Title1, Title2, Administrator1, Administrator2, Administrator3;
  bool ShowSM = false;
  QString Version;      // "Rating Engine Version 1.0 (64 bit)": the build's own word size
  QString RateVersion;  // "Version - ..." for the active state, else "(a, b)" of every state
  QString WebSite;      // the maker's site and telephone line; empty: nothing to open
  QString Phone;
};
TAboutTexts ReadAboutTexts(const QString& dataFolder, int brokerId);
// "Installed in:  " + the program's folder + " ".
QString InstalledInText(const QString& programFolder);
