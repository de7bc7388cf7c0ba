/*
 * Gathers the About box texts from one ini file. The broker's section supplies titles,
 * administrator lines, contact texts and rate versions, while the shared detail section supplies
 * the program version and the active state. That state decides whether one rate version is shown
 * or a list of them.
 */
#include "workspace/AboutTexts.h"

#include <QStringList>

#include "foundation/StateTable.h"
#include "platform/IniFile.h"

TAboutTexts ReadAboutTexts(const QString& dataFolder, int brokerId) {
  const platform::IniFile ini(dataFolder + QStringLiteral("About.ini"));
  const QString section = QStringLiteral("Broker_") + QString::number(brokerId);
  const QString detail = QStringLiteral("Detail");
  // Trimming here also lets the active state test below treat a blank value as no state.
  const auto read = [&](const QString& s, const char* key, const char* fallback) {
    return ini.ReadString(s, QString::fromLatin1(key), QString::fromLatin1(fallback)).trimmed();
  };
  TAboutTexts texts;
  texts.Title1 = read(section, "About_T1", "Dalvenor Workers Compensation");
  texts.Title2 = read(section, "About_T2", "Rating Application");
  texts.Administrator1 = read(section, "About_A1", "One member of the Dalvenor");
  texts.Administrator2 = read(section, "About_A2", "Family of Rating Products");
  texts.Administrator3 = read(section, "About_A3", "for Microsoft Windows");
  texts.ShowSM = ini.ReadBool(section, QStringLiteral("Show_SM"), false);
  // The word size comes from the pointer size of the running build: 8 bytes give "64 bit", 4 bytes
  // give "32 bit".
  texts.Version = QStringLiteral("Rating Engine Version ") + read(detail, "Version", "1.0") + QStringLiteral(" (") +
                  QString::number(sizeof(void*) * 8) + QStringLiteral(" bit)");
  const QString activeState = read(detail, "Active_State", "");
  // With an active state, its abbreviation is turned into the id that ends the key, so an id of 20
  // reads "Rate_Version_20".
  if (!activeState.isEmpty()) {
    texts.RateVersion = QStringLiteral("Version - ") +
                        ini.ReadString(section, QStringLiteral("Rate_Version_") +
                                                    QString::number(StateAbbrevToID(activeState)), QString())
                            .trimmed();
  } else {
    QStringList versions;
    // Ids are probed from 0 to 60 and those without a text are skipped, so "1.2" under 5 and "1.3"
    // under 20 give "(1.2, 1.3)", in id order.
    for (int id = 0; id <= 60; ++id) {
      const QString version =
          ini.ReadString(section, QStringLiteral("Rate_Version_") + QString::number(id), QString()).trimmed();
      if (!version.isEmpty()) versions << version;
    }
    texts.RateVersion = versions.isEmpty() ? QStringLiteral(")")
                                           : QStringLiteral("(") + versions.join(QStringLiteral(", ")) +
                                                 QStringLiteral(")");
  }
  texts.WebSite = read(section, "Web_Site", "");
  texts.Phone = read(section, "Phone", "");
  return texts;
}

QString InstalledInText(const QString& programFolder) {
  return QStringLiteral("Installed in:  ") + programFolder + QLatin1Char(' ');
}
