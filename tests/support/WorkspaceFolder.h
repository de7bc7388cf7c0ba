#pragma once
// A program folder of a test's own: the built program folder's data (Data/, docs/ and the
// like, without the program files; the PDF engine and e-mail plug-in linked) copied into a
// fresh folder, which becomes the program folder, with home/ in it as the per-user folder,
// so the Windows folder is home/windows/.
// The program's file name is "kelvorwc", as built, so its INI files are "kelvorwc.ini".
// With KELVOR_KEEP_FIXTURES=DIR the folder is DIR/<Suite>.<Test>/, emptied first and kept
// for a reviewer; otherwise it is removed afterwards. The environment is put back after.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/ApplicationFileName.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

class WorkspaceFolder {
 public:
  static constexpr const char* ProgramName = "kelvorwc";

  WorkspaceFolder() {
    const QByteArray keep = qgetenv("KELVOR_KEEP_FIXTURES");
    if (!keep.isEmpty()) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      const QString name = info ? QString::fromUtf8(info->test_suite_name()) + QLatin1Char('.') +
                                      QString::fromUtf8(info->name())
                                : QStringLiteral("fixture");
      folder_ = QDir(QString::fromLocal8Bit(keep)).absoluteFilePath(name) + QLatin1Char('/');
      QDir(folder_).removeRecursively();
    } else {
      temp_ = std::make_unique<QTemporaryDir>();
      folder_ = temp_->path() + QLatin1Char('/');
    }
    EXPECT_TRUE(QDir().mkpath(folder_ + QStringLiteral("home/windows"))) << folder_.toStdString();
    copyProgramData(QStringLiteral(KELVOR_BINARY_DIR "/program/"), folder_);
    // The PDF engine and the e-mail plug-in load from the program folder, as in the
    // program; no other binary is copied.
    for (const char* module : {"libpdfeng200a.so", "libtvkemail.so"}) {
      const QString built = QStringLiteral(KELVOR_BINARY_DIR "/program/") + QString::fromLatin1(module);
      if (QFileInfo::exists(built)) QFile::link(built, folder_ + QString::fromLatin1(module));
    }
    saveEnv("KELVOR_PROGRAM_DIR", folder_);
    saveEnv("KELVOR_HOME", folder_ + QStringLiteral("home/"));
    saveEnv("KELVOR_WINDOWS_DIR", std::nullopt);
    SetApplicationFileName(QString::fromLatin1(ProgramName));
  }
  ~WorkspaceFolder() {
    SetApplicationFileName(QString());
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) qputenv(it->first, *it->second);
      else qunsetenv(it->first);
    }
  }
  WorkspaceFolder(const WorkspaceFolder&) = delete;
  WorkspaceFolder& operator=(const WorkspaceFolder&) = delete;

  // The program folder, with a trailing '/'.
  QString path() const { return folder_; }
  QString dataFolder() const { return folder_ + QStringLiteral("Data/"); }
  QString windowsFolder() const { return platform::windowsFolder(); }
  bool kept() const { return temp_ == nullptr; }

  // Writes a key of the program folder's INI file.
  void writeProgramIni(const QString& section, const QString& key, const QString& value) const {
    writeIni(folder_ + iniName(), section, key, value);
  }
  // Writes a key of the INI file named after the program in the Windows folder.
  void writeWindowsIni(const QString& section, const QString& key, const QString& value) const {
    writeIni(windowsFolder() + iniName(), section, key, value);
  }

 private:
  static QString iniName() { return QString::fromLatin1(ProgramName) + QStringLiteral(".ini"); }
  static void writeIni(const QString& file, const QString& section, const QString& key, const QString& value) {
    platform::IniFile ini(file);
    EXPECT_TRUE(ini.WriteString(section, key, value)) << file.toStdString();
  }

  // Everything under the built program folder but the program files at its top.
  static void copyProgramData(const QString& from, const QString& to) {
    ASSERT_TRUE(QFileInfo::exists(from + QStringLiteral("Data"))) << "the program's data is not built";
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QFileInfo entry(it.next());
      const QString relative = QDir(from).relativeFilePath(entry.filePath());
      if (entry.isDir()) {
        ASSERT_TRUE(QDir().mkpath(to + relative));
      } else if (relative.contains(QLatin1Char('/')) || !entry.isExecutable()) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(to + relative).path()));
        ASSERT_TRUE(QFile::copy(entry.filePath(), to + relative)) << relative.toStdString();
        QFile::setPermissions(to + relative, QFile::permissions(to + relative) | QFileDevice::WriteOwner);
      }
    }
  }

  void saveEnv(const char* name, const std::optional<QString>& value) {
    saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
    if (value) qputenv(name, value->toLocal8Bit());
    else qunsetenv(name);
  }

  std::unique_ptr<QTemporaryDir> temp_;
  QString folder_;
  std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};
