#pragma once
// Where a quote finds what lies outside it: the shared rate database and folders, the
// quote store and its window, the log and today's date.
#include <QString>
#include <functional>

#include "foundation/DateTime.h"

class TTessaronDatabase;
class IQuoteStoreLink;
class IQuoteWindow;
struct TAcordServices;

struct TQuoteContext {
  TTessaronDatabase* Database = nullptr;
  // Folders with their trailing separator.
  QString ProgramFolder;
  QString DataFolder;
  IQuoteStoreLink* Store = nullptr;  // none: a saved quote keeps its plan, the customer is not read
  IQuoteWindow* Window = nullptr;    // none: no window to call back
  std::function<void(const QString&)> Log;  // none: nothing logged
  std::function<TDateTime()> Today;         // none: the system date
  // The form window and its dialogs; none: the form commands do nothing.
  const TAcordServices* Acord = nullptr;
  // The folder of the form definitions; empty: the program folder's "ACORD\".
  QString AcordFolder;
  // The folder whose "formdata\" keeps the saved forms of the quotes numbered in the quote
  // folder (TTessaronAppInfo::FormDataPath); empty: the program folder.
  QString FormDataFolder;
  // State id of a two-letter abbreviation; none: StateIdOfAbbreviation.
  std::function<int(const QString&)> StateIdOf;
};
