#pragma once
// Class-list routines shared by the quote and the class dialogs: a new user sub-class, the
// broker and state lists, and the user sub-class entry (TfrmSubClass) as the class routines
// see it: the quote workspace shows the dialog; the rules of a new or renamed sub-class stay
// here.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <vector>

class TTessaronClass;
class TTessaronDatabase;

// A new user sub-class of the parent: its calculation type and fields, no sub-code, the
// parent's code and sub-code as its parent, and the title trimmed and upper-cased as phrase.
std::unique_ptr<TTessaronClass> MakeUserSubClass(const TTessaronClass& parent, const QString& title);

// An entry of the broker or state drop-down: its text and number.
struct TNamedId {
  QString Text;
  qint32 Id = 0;
};
// The brokers of WCBROKER (Name, Broker_ID) and the states of the plan table (State_Name,
// State_ID, each name once), each table read from its first row to its end.
void FillBrokerAndStateLists(TTessaronDatabase& database, std::vector<TNamedId>& brokers,
                             std::vector<TNamedId>& states);

struct TSubClassEntryValues {
  QStringList Parents;   // the parent classes offered, as listed
  int ParentIndex = -1;  // the chosen parent
  QString Title;         // the sub-class's phrase
};

class ISubClassDialog {
 public:
  virtual ~ISubClassDialog() = default;
  // True for OK, with the values as the agent left them.
  virtual bool EditSubClass(TSubClassEntryValues& values) = 0;
};

// Opens the dialog on the parents with the class's phrase as title (empty for a new
// one). On OK, without a class a new sub-class of the chosen parent is made into
// `created`; either way the phrase becomes the title trimmed and upper-cased. A new one
// with no parent chosen is not made (false). Returns whether OK was chosen.
bool EditUserSubClass(ISubClassDialog& dialog, const QStringList& parentLines,
                      const std::vector<TTessaronClass*>& parents, int selectedIndex, TTessaronClass* item,
                      std::unique_ptr<TTessaronClass>& created);
