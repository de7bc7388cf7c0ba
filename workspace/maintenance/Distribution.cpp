/*
 * Builds a set of tables for one broker and state in a folder and has an installation made from
 * it. Distribute finds whose classes the plan uses, copies the tables while they are closed, cuts
 * the copied class table down, writes about.ini, lends the builder an options file for its run and
 * renames the setup file. It calls neither DistributionRefusal nor DistributionSetupName, so a
 * caller must ask for the refusal first and put the setup name into the request.
 */
#include "workspace/maintenance/Distribution.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "foundation/CBTable.h"
#include "foundation/Exception.h"
#include "foundation/FileUtils.h"
#include "foundation/MessageBoxes.h"
#include "foundation/StateTable.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "rating/RateTableFields.h"
#include "rating/RateTableNames.h"
#include "rating/RateTableRows.h"
#include "rating/RateTableTags.h"
#include "rating/SeekKey.h"
#include "rating/TessaronDatabase.h"
#include "workspace/maintenance/InstallationBuilder.h"

namespace {
// The separator keeps out a sibling with a longer name: "/app/data2" is not inside "/app/data",
// but "/app/data/x" is. The parent must come without a "/" at its end.
bool sameOrInside(const QString& folder, const QString& parent) {
  return folder == parent || folder.startsWith(parent + QLatin1Char('/'));
}

// The broker and state whose classes the plan uses: the first WCKEYS row of kind 1. Its
// ids are never blank: a blank would send the set to broker 0's classes.
void classesSource(TCBTable& keys, qint32& brokerID, qint32& stateID) {
  // The two ids come in as the plan's and go out as the source's. For plan 5/20 with a kind 1 row
  // holding Sub_Broker 1 and Sub_State 20 they become 1/20; without such a row they stay 5/20, the
  // plan's own classes.
  const QString key = KeyPart(brokerID, 6) + KeyPart(stateID, 6);
  for (bool found = keys.Seek(key, QStringLiteral("ID")); found; found = keys.SeekNext(key)) {
    if (keys.Deleted() || keys.ReadWhole(QStringLiteral("Key"), false) != 1) continue;
    brokerID = keys.ReadWhole(QStringLiteral("Sub_Broker"), false);
    stateID = keys.ReadWhole(QStringLiteral("Sub_State"), false);
    return;
  }
}

// Keeps only the classes of the broker and state in the copy, packed and indexed.
void filterClasses(TCBDatabase& database, const QString& folder, qint32 brokerID, qint32 stateID) {
  int id = 0;
  TCBTable& classes =
      database.AddTable(ratetables::WCCLASS, folder, id, true, ratetables::TagsOf(ratetables::WCCLASS),
                        ratetables::FieldsOf(ratetables::WCCLASS));
  try {
    classes.SelectTag(QString());
    for (classes.First(); !classes.Eof(); classes.Next())
      if (!IdColumnIs(classes, QStringLiteral("Broker_ID"), brokerID) ||
          !IdColumnIs(classes, QStringLiteral("State_ID"), stateID))
        classes.Delete();
    classes.Pack();
    // The set ships its index, built from the tags the program declares.
    classes.Reindex();
    classes.Close();
  } catch (...) {
    database.RemoveTableQuietly(id);
    throw;
  }
  database.RemoveTable(id);
}

// The request's Destination must end with a separator, since the file name is appended directly;
// Distribute passes a copy of the request with that ensured.
void writeAbout(const QString& dataFolder, const TDistributionRequest& request) {
  const QString target = platform::resolveCaseInsensitive(request.Destination + QStringLiteral("about.ini"));
  QString reason;
  if (!CopyFileTo(platform::resolveCaseInsensitive(dataFolder + QStringLiteral("About.ini")), target, &reason))
    throw Exception(QStringLiteral("Cannot copy About.ini to %1: %2").arg(target, reason));
  platform::IniFile about(target);
  const QString section = QStringLiteral("Detail");
  if (!about.WriteString(section, QStringLiteral("Active_Broker"), QString::number(request.BrokerID)) ||
      !about.WriteString(section, QStringLiteral("Active_State"), StateIDToAbbrev(request.StateID)) ||
      !about.WriteString(section, QStringLiteral("Active_State_Name"), request.StateName.trimmed()))
    throw Exception(QStringLiteral("Cannot write %1: %2").arg(target, about.ErrorString()));
}

// The data folder's "nqoption.ini" for the time of the builder's run; the one that was
// there is kept aside and put back when the scope ends.
class TBuilderOptions {
 public:
  TBuilderOptions(const QString& dataFolder, const QString& programFolder, const TDistributionRequest& request)
      : file_(platform::resolveCaseInsensitive(dataFolder + QStringLiteral("nqoption.ini"))) {
    if (QFileInfo(file_).isFile()) {
      saved_ = file_ + QStringLiteral(".distribution-saved");
      // QFile::rename does not replace an existing file, so one of that name is removed first.
      QFile::remove(saved_);
      if (!QFile::rename(file_, saved_)) throw Exception(QStringLiteral("Cannot set aside %1").arg(file_));
    }
    {
      // Starts the file with an InfoLabel entry; the broker's own options, if there are any, are
      // copied over it below. The inner scope ends the IniFile before that copy.
      platform::IniFile options(file_);
      if (!options.WriteString(QStringLiteral("General"), QStringLiteral("InfoLabel"), QString()))
        throw Exception(QStringLiteral("Cannot write %1: %2").arg(file_, options.ErrorString()));
    }
    const QString own = platform::resolveCaseInsensitive(
        programFolder + QStringLiteral("nqo%1_%2.ini").arg(request.BrokerID).arg(request.StateID));
    QString reason;
    if (QFileInfo(own).isFile() && !CopyFileTo(own, file_, &reason))
      throw Exception(QStringLiteral("Cannot copy %1 to %2: %3").arg(own, file_, reason));
  }
  ~TBuilderOptions() {
    // The builder's file must go first, or the rename back would find the name taken. With nothing
    // set aside, the folder ends without the file, as it began.
    QFile::remove(file_);
    if (!saved_.isEmpty()) QFile::rename(saved_, file_);
  }
  TBuilderOptions(const TBuilderOptions&) = delete;
  TBuilderOptions& operator=(const TBuilderOptions&) = delete;

 private:
  QString file_;
  QString saved_;
};

void renameSetup(const TInstallationBuilder& builder, const QString& setupName) {
  if (setupName.trimmed().toUpper() == QStringLiteral("SETUP.EXE")) return;
  const QString folder = builder.OutputFolder();
  const QString made = platform::resolveCaseInsensitive(folder + QStringLiteral("Setup.exe"));
  const QString target = folder + setupName;
  if (!QFileInfo(made).isFile())
    throw Exception(QStringLiteral("The installation builder left no %1")
                        .arg(platform::shownPath(folder + QStringLiteral("Setup.exe"))));
  // Renamed over an older file of that name in one step: a rename that fails keeps it.
  if (::rename(QFile::encodeName(made).constData(), QFile::encodeName(target).constData()) != 0)
    throw Exception(QStringLiteral("Cannot rename %1 to %2: %3")
                        .arg(platform::shownPath(made), platform::shownPath(target),
                             QString::fromLocal8Bit(std::strerror(errno))));
}
}  // namespace

// Checks in order for an empty name, a folder that would mix with the program's own, and one with
// content, hidden files included. The program folder is matched for equality only: a subfolder of
// it passes unless it lies in the data or quote folder. A folder that does not exist passes too,
// and Distribute creates it.
QString DistributionRefusal(const QString& destination, const TDistributionFolders& folders) {
  if (destination.trimmed().isEmpty()) return QStringLiteral("Please choose the folder for the distribution.");
  const QString target = CanonicalFolder(destination.trimmed());
  const QString data = CanonicalFolder(folders.DataFolder);
  const QString quotes = CanonicalFolder(folders.QuoteFolder);
  if (sameOrInside(target, data) || sameOrInside(target, quotes) || target == CanonicalFolder(folders.ProgramFolder))
    return QStringLiteral("The distribution cannot be written into the program's own data, quote or program folder: ") +
           destination.trimmed();
  const QDir dir(target);
  if (dir.exists() && !dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
    return QStringLiteral("The distribution folder must be empty: ") + destination.trimmed();
  return QString();
}

// Broker 1 gets a name by state, such as MASetup32.exe for the abbreviation MA; for other brokers
// the current name stays.
QString DistributionSetupName(qint32 brokerID, qint32 stateID, const QString& current) {
  return brokerID == 1 ? StateIDToAbbrev(stateID) + QStringLiteral("Setup32.exe") : current;
}

void Distribute(TTessaronDatabase& database, const TDistributionRequest& request, const TInstallationBuilder& builder,
                const QString& programFolder, const std::function<void(const QString&)>& deleteCustomerTables) {
  // A builder that cannot run would leave a copied set without its setup file.
  if (const QString refusal = builder.SettingsRefusal(); !refusal.isEmpty()) throw Exception(refusal);
  // Read before anything is made: a plan key that cannot be read leaves no partial set.
  qint32 classBroker = request.BrokerID;
  qint32 classState = request.StateID;
  // WCKEYS must be read while it is open, so before CloseAll.
  classesSource(*database.WCKEYS, classBroker, classState);
  const QString destination = AddBackslash(request.Destination);
  if (!QDir().mkpath(platform::resolveCaseInsensitive(destination)))
    throw Exception(QStringLiteral("Cannot create the folder %1").arg(platform::shownPath(destination)));
  TDistributionRequest set = request;
  set.Destination = destination;

  // The tables are closed for the copy and opened again whether the copy succeeds or fails, since
  // the program goes on using them.
  database.CloseAll();
  try {
    database.CopyTablesTo(destination);
  } catch (...) {
    database.OpenAll();
    throw;
  }
  if (deleteCustomerTables) deleteCustomerTables(destination);
  database.OpenAll();

  // Works on the table in the destination, so the program's own WCCLASS keeps its rows.
  filterClasses(database, destination, classBroker, classState);

  writeAbout(database.DataFolder(), set);
  {
    const TBuilderOptions options(database.DataFolder(), programFolder, request);
    builder.Run();
    // The message holds the scope open: the options file must stay in place until the user
    // confirms that the builder is done, and only then is the old one put back and the setup file
    // renamed.
    ShowInformation(QStringLiteral("Click when the installation builder is done"));
  }
  renameSetup(builder, request.SetupName);
}
