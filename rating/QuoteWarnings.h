#pragma once
// Warnings a quote collects while it is rated: each of a kind and two numbers, with the
// objects it refers to. A second warning of the same kind and numbers only adds its object.
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

struct TQuoteWarning {
  const void* Owner = nullptr;
  int Kind = 0;
  qint32 Value1 = 0;
  qint32 Value2 = 0;
  QString Text;
  std::vector<const void*> Objects;
  int Level = 100;
};

class TQuoteWarnings {
 public:
  // The warning added or found.
  TQuoteWarning& Add(int kind, qint32 value1, qint32 value2, const QString& text, const void* object = nullptr,
                     const void* owner = nullptr);
  TQuoteWarning* Find(int kind, qint32 value1, qint32 value2) const;
  int Count() const { return int(items_.size()); }
  const TQuoteWarning& Items(int index) const { return *items_.at(size_t(index)); }
  void Clear() { items_.clear(); }
  // Drops every warning of the kind.
  void RemoveKind(int kind);

 private:
  std::vector<std::unique_ptr<TQuoteWarning>> items_;
};
