#pragma once
// The record lists of a form's definition files. Each list reads one record kind: the
// artwork kinds from the sections of the .crd file (Parse), the fields from the .crf file
// and the rules from the .lgc file (LoadFromFile). Records are numbered 1, 2, 3 ... in
// reading order across all sides.
#include <QString>
#include <memory>
#include <vector>

#include "output/forms/CrdFile.h"

class TFormItem {
 public:
  virtual ~TFormItem() = default;
  int Sequence = 0;
  int Side = 0;  // the page, 1-based
};

class TFormItems {
 public:
  explicit TFormItems(QString formName) : formName_(std::move(formName)) {}
  virtual ~TFormItems() = default;
  TFormItems(const TFormItems&) = delete;
  TFormItems& operator=(const TFormItems&) = delete;

  // Appends the records of this kind from the .crd file.
  virtual void Parse(const TCrdFile& file) {}
  // The folder (with its trailing separator) + form name + ".crd", read and parsed.
  virtual void LoadFromFile(const QString& folder);
  // The index of the record with the sequence number; false when none has it.
  bool FindSequence(int sequence, int& index) const;

  const QString& FormName() const { return formName_; }
  int Count() const { return int(items_.size()); }
  const TFormItem& Item(int index) const { return *items_[size_t(index)]; }

 protected:
  // Numbers the record and appends it.
  void Add(std::unique_ptr<TFormItem> item);
  // Every side from 1 on, each with its records appended by read; stops after the first
  // side without lines (or the first for which wanted says no).
  template <typename ReadSide, typename Wanted>
  void ForEachSide(const TCrdFile& file, ReadSide read, Wanted wanted) {
    for (int side = 1;; ++side) {
      const TTextLines lines = file.Side(side);
      if (lines.empty() || !wanted(lines)) return;
      read(side, lines);
    }
  }

 private:
  QString formName_;
  std::vector<std::unique_ptr<TFormItem>> items_;
};

// A list whose records are all of one class.
template <typename TRecord>
class TFormItemList : public TFormItems {
 public:
  using TFormItems::TFormItems;
  const TRecord& operator[](int index) const { return static_cast<const TRecord&>(Item(index)); }
};
