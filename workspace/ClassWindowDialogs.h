#pragma once
// The class dialogs as the rating engine opens them: a class's Edit and ShowInfo, and the
// user sub-class entry, each shown through the workspace's modal runner.
#include <vector>

#include "rating/ClassDialogs.h"
#include "rating/ClassListUtils.h"
#include "rating/TessaronClass.h"

class QWidget;

class TClassWindowDialogs final : public IClassDialogs {
 public:
  explicit TClassWindowDialogs(QWidget* owner = nullptr) : owner_(owner) {}
  bool EditClass(TClassEntryValues& values) override;
  bool EditContractorClass(TContractorEntryValues& values) override;
  bool ShowClassInfo(TClassInfoValues& values, bool editable) override;

 private:
  QWidget* owner_;
};

// The sub-class entry over a class list; `parents` are the classes the engine's parent
// index counts in.
class TSubClassDialog final : public ISubClassDialog {
 public:
  TSubClassDialog(QWidget* owner, const TClassList& classes, const std::vector<TTessaronClass*>& parents)
      : owner_(owner), classes_(classes), parents_(parents) {}
  bool EditSubClass(TSubClassEntryValues& values) override;

 private:
  QWidget* owner_;
  const TClassList& classes_;
  const std::vector<TTessaronClass*>& parents_;
};
