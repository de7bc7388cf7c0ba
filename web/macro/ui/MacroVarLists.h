#pragma once
// What the variable window edits: working copies of the data-in and data-out lists, one
// shown at a time as rows of name and value, copied back only on Set and Close.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class TMacroVarLists {
 public:
  using Row = std::pair<QString, QString>;

  TMacroVarLists(QStringList& dataIn, QStringList& dataOut);

  // "Data In Values" and "Data Out Values (takes precedence)".
  static QStringList Titles();
  int Shown() const { return shown_; }
  void Show(int index) { shown_ = index; }
  // One row per line of the shown copy: the text before the first "=" and the rest.
  std::vector<Row> Rows() const;
  // Every row whose trimmed name is not empty sets that name's value in the shown copy
  // ("" removes it).
  void WriteBack(const std::vector<Row>& rows);
  // Copies both working copies into the lists given.
  void Commit();
  // "DataOut.txt" while the data-out list is shown, else "DataIn.txt".
  QString SaveFileName() const;
  // The shown copy as text lines; false when the file cannot be written.
  bool SaveShown(const QString& path) const;
  const QStringList& Working(int index) const { return working_[size_t(index)]; }

 private:
  QStringList* lists_[2];
  QStringList working_[2];
  int shown_ = 0;
};
