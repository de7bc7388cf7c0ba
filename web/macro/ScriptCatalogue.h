#pragma once
// The scripts a macro window offers: the catalogue "Script_List.xml" of the scripts
// folder names them for a kind of job; without an active catalogue every "*.xml" file of
// the folder is offered.
#include <QString>
#include <vector>

// One script offered: its file (name or path, relative to the scripts folder) and the
// name shown.
struct TScriptDefinition {
  QString File;
  QString Caption;
};

struct TScriptList {
  std::vector<TScriptDefinition> Entries;
  // The entry whose caption equals the selected script (without regard to case), the
  // first when no script is selected, -1 when none.
  int Selected = -1;
};

// title is set when the catalogue names one for the kind.
TScriptList LoadScriptList(const QString& scriptsFolder, const QString& selectedScript, int kind, QString& title);
