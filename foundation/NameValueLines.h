#pragma once
// The program's name=value lists: the macro variables, callback arguments, DataIn.txt and
// DataOut.txt, name-value files and the bureau export rows. A view over a QStringList the
// caller owns. A line's name is its text before the first "=" (a line without "=" has
// none); names are not trimmed and compare without regard to case.
#include <QByteArray>
#include <QString>
#include <QStringList>

class TNameValueLines {
 public:
  explicit TNameValueLines(QStringList& lines) : lines_(&lines) {}

  QStringList& Lines() const { return *lines_; }
  int Count() const { return int(lines_->size()); }

  // True when the line has a name (holds "="); name gets the text before it.
  static bool NameOfLine(const QString& line, QString& name);
  static QString ValueOfLine(const QString& line);

  // The first line with the name; -1 when none.
  int IndexOfName(const QString& name) const;
  bool Contains(const QString& name) const { return IndexOfName(name) >= 0; }
  // The first line's value; "" when the name is absent.
  QString Value(const QString& name) const;
  // "" removes the first line with the name; another value replaces its value or appends
  // name=value.
  void SetValue(const QString& name, const QString& value);
  // Appends name=value even when the name is there already.
  void Append(const QString& name, const QString& value);

  // Lines of a Windows-1252 text file (CR LF or LF); false when it cannot be read or is
  // not a regular file (a FIFO would wait for a writer), the list then unchanged and the
  // message naming the file in *why when given.
  bool LoadFromFile(const QString& path, QString* why = nullptr);
  // The lines of a file's Windows-1252 text, read already.
  void LoadFromText(const QByteArray& windows1252);
  // Writes the lines with CR LF; false when the file cannot be written.
  bool SaveToFile(const QString& path) const;

 private:
  QStringList* lines_;
};
