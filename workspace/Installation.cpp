/*
 * Reads the broker, caption and icon path from the installation's folder, and loads the icon
 * separately on request. The broker id comes first because both the caption's section and the
 * icon's file name are built from it. Icon needs a running QApplication for its pixmaps and
 * fallback style.
 */
#include "workspace/Installation.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QPixmap>
#include <QStyle>

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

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
  // Read as every file the program reads; every picture the icon file holds is one size.
  platform::FileBytes file = platform::readRegularFile(IconFile);
  // The buffer works directly on the bytes in file, which must stay alive while the reader is in
  // use.
  QBuffer bytes(&file.Bytes);
  QImageReader reader(&bytes);
  QIcon icon;
  if (file.Read)
    for (QImage image = reader.read(); !image.isNull(); image = reader.jumpToNextImage() ? reader.read() : QImage())
      icon.addPixmap(QPixmap::fromImage(image));
  return icon.isNull() ? QApplication::style()->standardIcon(QStyle::SP_ComputerIcon) : icon;
}
