#pragma once
// "Prepare Setup File": the data folder of an installation set for one broker and state,
// built from the program's rate tables, then the outside installation builder run on it.
#include <QString>
#include <QtGlobal>
#include <functional>

class TTessaronDatabase;
struct TInstallationBuilder;

struct TDistributionRequest {
  qint32 BrokerID = 0;
  qint32 StateID = 0;
  QString StateName;
  QString Destination;  // the set's data folder
  QString SetupName;    // the name the builder's "Setup.exe" gets
};

// The folders a set must never be written into.
struct TDistributionFolders {
  QString DataFolder;
  QString QuoteFolder;
  QString ProgramFolder;
};

// Why the destination is refused, or empty: it must be named, must not be the data,
// quote or program folder nor lie inside the data or quote folder, and must be empty
// (it may not exist yet).
QString DistributionRefusal(const QString& destination, const TDistributionFolders& folders);

// The setup name for a broker and state: for broker 1 the state's two-letter abbreviation
// + "Setup32.exe"; for any other broker the current name stays.
QString DistributionSetupName(qint32 brokerID, qint32 stateID, const QString& current);

// Builds the set (the caller checked the destination with DistributionRefusal): first
// refuses, raising Exception with its message and touching nothing, a builder whose
// settings do not let it run (TInstallationBuilder::SettingsRefusal); then copies the
// registered tables, drops the customer tables from the copy
// (deleteCustomerTables, with the destination), keeps in the copy of WCCLASS only the
// classes of the broker and state (or of the plan whose classes they use, by WCKEYS kind
// 1) with its index rebuilt, writes "about.ini" for the broker and state chosen, puts a
// fresh "nqoption.ini" into the data folder for the builder (the one there before is put
// back afterwards), runs the builder, says "Click when the installation builder is done",
// and renames the builder's "Setup.exe" to the setup name.
void Distribute(TTessaronDatabase& database, const TDistributionRequest& request, const TInstallationBuilder& builder,
                const QString& programFolder, const std::function<void(const QString&)>& deleteCustomerTables);
