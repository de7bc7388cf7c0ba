#pragma once
// The fillable fields of a form: the .crf record file (little-endian). The first record's
// size decides which parts every record has: 56 base, 158 + text, 166 + entry, 198 +
// label; a record of another size of at least 56 bytes is read as a base and skipped
// whole.
#include <QByteArray>

#include "output/forms/FormItems.h"

enum class TFieldKind : quint16 { Text = 0, CheckBox = 1, Radio = 2, Circle = 3 };

class TFieldItem : public TFormItem {
 public:
  int RecordSize = 0;
  int FieldNumber = 0;
  TFieldKind Kind = TFieldKind::Text;
  int LinkedNumber = 0;
  QString Name;
  // Horizontal in 1/1000 inch, vertical in 1/600 inch.
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int OriginX = 0, OriginY = 0;
  bool Required = false;
  QString Description;
  int MaxLength = 0;
  bool AutoAdvance = false;
  int CaseConversion = 0;  // 1 upper, 2 lower, 3 first upper
  int Filter = 0;
  QString Label;
};

class TFieldItems : public TFormItemList<TFieldItem> {
 public:
  static constexpr int BaseSize = 56;
  static constexpr int TextSize = 158;
  static constexpr int EntrySize = 166;
  static constexpr int LabelSize = 198;

  using TFormItemList::TFormItemList;
  // Nothing when the file is missing. A file cut short keeps the records read before the
  // cut (the cut is logged); a first record smaller than a base raises EFormFileError.
  void LoadFromFile(const QString& folder) override;
  // The records of the bytes; fileName names them in errors and the log.
  void Read(const QByteArray& bytes, const QString& fileName);
};
