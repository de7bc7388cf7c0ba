#include "workspace/Installation.h"

#include <QApplication>
#include <QFileInfo>
#include <QStyle>

#include "platform/IniFile.h"
#include "platform/Paths.h"

TInstallation TInstallation::Read(const QString& programFolder) {
  TInstallation result;
  const platform::IniFile about(programFolder + QStringLiteral("Data\\About.ini"));
  result.BrokerId = about.ReadInteger(QStringLiteral("Detail"), QStringLiteral("Active_Broker"), 1);
  result.Caption = about.ReadString(QStringLiteral("Broker_") + QString::number(result.BrokerId),
                                    QStringLiteral("AppTitle"), QString::fromLatin1(DefaultCaption));
  result.IconFile = platform::resolveCaseInsensitive(programFolder + QStringLiteral("Images\\icon_") +
                                                     QString::number(result.BrokerId) + QStringLiteral(".ico"));
  return result;
}

QIcon TInstallation::Icon() const {
  if (QFileInfo(IconFile).isFile()) {
    QIcon icon(IconFile);
    if (!icon.availableSizes().isEmpty() || !icon.pixmap(32, 32).isNull()) return icon;
  }
  return QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
}
