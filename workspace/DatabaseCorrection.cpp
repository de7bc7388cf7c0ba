/*
 * Replaces the stored quotes with empty tables, once per section. Required compares the request in
 * one INI file with the completion flag in another. Run then works in a strict order: flush,
 * count, copy the tables, record completion, empty the tables. A failure in copying or recording
 * ends the run with a message before anything is emptied.
 */
#include "workspace/DatabaseCorrection.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/CBTable.h"
#include "foundation/FileUtils.h"
#include "foundation/MessageBoxes.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "rating/TessaronCustDBO.h"

namespace {

const QString kRequired = QStringLiteral("Patch1Required");
const QString kCompleted = QStringLiteral("Patch1Completed");

QString notMade(const QString& why) {
  return QStringLiteral("The correction of your Customer Database was not made: ") + why +
         QStringLiteral("  Your stored quotes are unchanged.");
}

}  // namespace

TDatabaseCorrection::TDatabaseCorrection(QString dataFolder, QString section)
    : dataFolder_(std::move(dataFolder)), section_(std::move(section)) {}

bool TDatabaseCorrection::Required() const {
  const platform::IniFile patch(dataFolder_ + QStringLiteral("Patch.ini"));
  if (!patch.ReadBool(section_, kRequired, false)) return false;
  const platform::IniFile completed(dataFolder_ + QStringLiteral("Patchcmp.ini"));
  return !completed.ReadBool(section_, kCompleted, false);
}

QString TDatabaseCorrection::BackupFolder(const QString& quoteFolder, const QDateTime& now) {
  // The time is written with dots because Windows does not allow colons in folder names.
  return AddBackslash(quoteFolder) + QStringLiteral("Before correction ") +
         now.toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
}

bool TDatabaseCorrection::copyTables(TTessaronCustDBO& store, const QString& folder, QString& why) const {
  const QString target = platform::toLocalPath(folder);
  // An existing folder is refused as well, so a second run within the same second cannot mix its
  // files with an earlier copy.
  if (QFileInfo::exists(target) || !QDir().mkpath(target)) {
    why = QStringLiteral("the folder ") + platform::shownPath(folder) +
          QStringLiteral(" for a copy of its tables could not be made.");
    return false;
  }
  for (const QString& table : store.TableNames()) {
    for (const char* extension : {".DBF", ".MDX", ".DBT"}) {
      const QString source = platform::resolveCaseInsensitive(store.QuoteFolder() + table + QLatin1String(extension));
      if (!QFileInfo(source).isFile()) {
        // Only the .DBF file is compulsory; a table without an .MDX or .DBT file is copied without
        // it.
        if (QLatin1String(extension) != QLatin1String(".DBF")) continue;
        why = QStringLiteral("the table ") + source + QStringLiteral(" is missing.");
        return false;
      }
      QString error;
      if (!CopyFileTo(source, target + QLatin1Char('/') + QFileInfo(source).fileName(), &error)) {
        why = QStringLiteral("its tables could not be copied to ") + platform::shownPath(folder) +
              QStringLiteral(" (") + error + QStringLiteral(").");
        return false;
      }
    }
  }
  return true;
}

bool TDatabaseCorrection::recordCompleted() const {
  const QString file = dataFolder_ + QStringLiteral("Patchcmp.ini");
  {
    // This scope ends the writing object before the file is opened again, so the check below reads
    // through a fresh object rather than the one that wrote the flag.
    platform::IniFile ini(file);
    if (!ini.WriteBool(section_, kCompleted, true)) return false;
  }
  const platform::IniFile check(file);
  return check.ReadBool(section_, kCompleted, false);
}

bool TDatabaseCorrection::Run(TTessaronCustDBO& store, const QDateTime& now) {
  // The copy works on the files themselves, so changes still held by the tables have to be written
  // out first.
  store.FlushAll();
  // Counted before the tables are emptied, since the closing message depends on whether there were
  // quotes to lose.
  const int quotes = store.CUST_LOB->RecordCount();
  const QString folder = BackupFolder(store.QuoteFolder(), now);
  QString why;
  if (!copyTables(store, folder, why)) {
    ShowError(notMade(why));
    return false;
  }
  // Recorded before emptying: a flag that cannot be kept would empty the tables again at
  // every start, quotes saved meanwhile included.
  if (!recordCompleted()) {
    ShowError(notMade(QStringLiteral("that it was made could not be recorded in ") + dataFolder_ +
                      QStringLiteral("Patchcmp.ini.")));
    return false;
  }
  store.EmptyAllTables();
  if (quotes > 0) ShowInformation(ReplacedMessage);
  return true;
}
