/*
 * Holds the editing state behind the variable window, apart from any widget. The constructor
 * copies both lists; Rows and WriteBack translate between the shown copy and grid rows, and the
 * caller's lists change only in Commit. They are kept as pointers and must therefore outlive this
 * object.
 */
#include "web/macro/ui/MacroVarLists.h"

#include "foundation/NameValueLines.h"
#include "foundation/StringUtils.h"

TMacroVarLists::TMacroVarLists(QStringList& dataIn, QStringList& dataOut)
    : lists_{&dataIn, &dataOut}, working_{dataIn, dataOut} {}

QStringList TMacroVarLists::Titles() {
  return {QStringLiteral("Data In Values"), QStringLiteral("Data Out Values (takes precedence)")};
}

std::vector<TMacroVarLists::Row> TMacroVarLists::Rows() const {
  std::vector<Row> rows;
  for (const QString& line : working_[size_t(shown_)]) {
    QString name;
    if (TNameValueLines::NameOfLine(line, name))
      rows.emplace_back(name, TNameValueLines::ValueOfLine(line));
    else
      rows.emplace_back(line, QString());
  }
  return rows;
}

void TMacroVarLists::WriteBack(const std::vector<Row>& rows) {
  TNameValueLines list(working_[size_t(shown_)]);
  for (const auto& [name, value] : rows)
    if (!TrimControls(name).isEmpty()) list.SetValue(name, value);
}

void TMacroVarLists::Commit() {
  *lists_[0] = working_[0];
  *lists_[1] = working_[1];
}

QString TMacroVarLists::SaveFileName() const {
  // The file name hangs on the word "OUT" in the title, so rewording the titles can change it.
  return Titles()[shown_].toUpper().contains(QLatin1String("OUT")) ? QStringLiteral("DataOut.txt")
                                                                   : QStringLiteral("DataIn.txt");
}

bool TMacroVarLists::SaveShown(const QString& path) const {
  QStringList lines = working_[size_t(shown_)];
  return TNameValueLines(lines).SaveToFile(path);
}
