#pragma once
// What the installation's About.ini says of the program itself: the broker it was
// installed for, the title of the main window and the icon of that broker.
#include <QIcon>
#include <QString>

struct TInstallation {
  // "Active_Broker" of section "Detail"; 1 when missing.
  int BrokerId = 1;
  // "AppTitle" of section "Broker_" + the broker id.
  QString Caption;
  // The program folder's "Images/icon_" + broker id + ".ico" (it may not exist).
  QString IconFile;

  static constexpr const char* DefaultCaption = "Workers Compensation Application";

  // Reads Data/About.ini under the program folder (with its trailing separator); a
  // missing file gives broker 1 and the default caption.
  static TInstallation Read(const QString& programFolder);
  // The broker's icon; a built-in one when the file is missing or unreadable.
  QIcon Icon() const;
};
