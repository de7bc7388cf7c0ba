#pragma once
// The user sub-class entry (TfrmSubClass) as the class routines see it: the quote
// workspace shows the dialog; the rules of a new or renamed sub-class stay here.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TTessaronClass;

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
