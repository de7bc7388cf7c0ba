/*
 * Turns the text of id edits into numbers that fit the table columns they are meant for. IdRefusal
 * judges one edit, and ReadIds runs it over a list and stops at the first refusal, so the user
 * sees one message at a time.
 */
#include "workspace/maintenance/RateTableIds.h"

#include <QLineEdit>
#include <algorithm>
#include <limits>

#include "foundation/CBTable.h"
#include "foundation/MessageBoxes.h"

void BindIdEdits(const QList<TTableIdEdit>& edits) {
  for (const TTableIdEdit& id : edits) BindToStoredWidth(*id.Edit, id.Columns);
}

// out is written on success only; after a refusal it keeps the caller's value.
QString IdRefusal(const TTableIdEdit& edit, qint32& out) {
  const QString text = edit.Edit->text().trimmed();
  int width = 0;
  const TStoredColumn* narrowest = NarrowestColumn(edit.Columns, width);
  // A sign, a decimal point or an inner space fails here, as do digits of other scripts.
  const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
  });
  // toLongLong clears this flag when the digits exceed 64 bits.
  bool fits = false;
  const qint64 value = digits ? text.toLongLong(&fits) : 0;
  // Leading zeros are not written: "007" is stored, and sought, as "7".
  const QString written = QString::number(value);
  // With a width of 3, "0042" passes as "42" and "1000" fails; 2147483648 fails at any width,
  // being one above the qint32 limit.
  fits = fits && value <= std::numeric_limits<qint32>::max() && (!narrowest || written.size() <= width);
  if (digits && fits) {
    out = qint32(value);
    return {};
  }
  if (!narrowest) return QStringLiteral("%1 \"%2\" is not a whole number.").arg(edit.Name, text);
  return QStringLiteral("%1 \"%2\" cannot be used: %3 of %4 holds a whole number of at most %5 digits.")
      .arg(edit.Name, text, narrowest->Field, narrowest->Table->FileName)
      .arg(width);
}

std::optional<QList<qint32>> ReadIds(const QList<TTableIdEdit>& edits) {
  QList<qint32> ids;
  for (const TTableIdEdit& edit : edits) {
    qint32 id = 0;
    const QString refusal = IdRefusal(edit, id);
    if (!refusal.isEmpty()) {
      ShowInformation(refusal);
      edit.Edit->setFocus();
      return std::nullopt;
    }
    ids << id;
  }
  return ids;
}
