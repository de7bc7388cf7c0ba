#pragma once
// The field rules of a form: the .lgc record file (little-endian).
#include <vector>

#include "output/forms/FormItems.h"

class TLogicItem : public TFormItem {
 public:
  QString Name;
  int Kind = 0;  // 0 at least one, 1 if any then all
  std::vector<int> Fields;
};

class TLogicItems : public TFormItemList<TLogicItem> {
 public:
  using TFormItemList::TFormItemList;
  // Nothing when the file is missing; a file cut short keeps the whole rules read before
  // the cut (the cut is logged).
  void LoadFromFile(const QString& folder) override;
  void Read(const QByteArray& bytes, const QString& fileName);
};
