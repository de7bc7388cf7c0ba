#pragma once
// The class dialogs as the rating engine opens them: a class's Edit and ShowInfo, and the
// user sub-class entry, each shown through the workspace's modal runner.
#include <vector>

#include "rating/ClassDialogs.h"
#include "rating/ClassListUtils.h"
#include "rating/TessaronClass.h"

class QWidget;
class TCBTable;
class TTessaronQuote;

class TClassWindowDialogs final : public IClassDialogs {
 public:
  // classTable: the rate book's class table (WCCLASS), whose fields the class information
  // takes its widths from; none: any length.
  explicit TClassWindowDialogs(QWidget* owner = nullptr, TCBTable* classTable = nullptr)
      : owner_(owner), classTable_(classTable) {}
  bool EditClass(TClassEntryValues& values) override;
  bool EditContractorClass(TContractorEntryValues& values) override;
  bool ShowClassInfo(TClassInfoValues& values, bool editable) override;
  void SetClassTable(TCBTable* classTable) { classTable_ = classTable; }

 private:
  QWidget* owner_;
  TCBTable* classTable_;
};

// The class table (WCCLASS) of the quote's database; null without one.
TCBTable* ClassTableOf(const TTessaronQuote* quote);

// The sub-class entry over a class list; `parents` are the classes the engine's parent
// index counts in.
class TSubClassDialog final : public ISubClassDialog {
 public:
  // userClasses: the table the title is kept in.
  TSubClassDialog(QWidget* owner, const TClassList& classes, const std::vector<TTessaronClass*>& parents,
                  TCBTable* userClasses = nullptr)
      : owner_(owner), classes_(classes), parents_(parents), userClasses_(userClasses) {}
  bool EditSubClass(TSubClassEntryValues& values) override;

 private:
  QWidget* owner_;
  const TClassList& classes_;
  const std::vector<TTessaronClass*>& parents_;
  TCBTable* userClasses_;
};
