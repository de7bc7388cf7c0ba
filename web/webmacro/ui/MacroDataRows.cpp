/*
 * Compares the variables a script's commands need with the data at hand to find what must be
 * asked, and prepares the layout and choices of the asking form.
 */
#include "web/webmacro/ui/MacroDataRows.h"

#include "foundation/NameValueLines.h"
#include "foundation/Rounding.h"
#include "web/macro/Macro.h"

QList<TExternalData> MissingDataRows(const TMacro& macro, const QStringList& dataIn, bool showAll) {
  // A working copy, so the caller's list stays as it is.
  QStringList lines = dataIn;
  const TNameValueLines values(lines);
  QList<TExternalData> rows;
  QStringList names;
  for (int i = 0; i < macro.CommandCount(); ++i) {
    const TExternalData& data = macro.Command(i)->ExternalData;
    if (data.ExternalDataID.isEmpty() || !values.Value(data.ExternalDataID).isEmpty()) continue;
    // A name differing only in case counts as already asked; the first command's block wins.
    if (names.contains(data.ExternalDataID, Qt::CaseInsensitive) || !(showAll || data.Always)) continue;
    names << data.ExternalDataID;
    rows << data;
  }
  return rows;
}

// A panel 201 wide gives 120.6, so 121.
int CollectInputLeft(int panelWidth) { return RoundHalfAway(0.6 * panelWidth); }

QStringList CollectOptions(const QString& options) {
  QStringList items;
  // Empty options still give one item, an empty one.
  for (const QString& item : options.split(QLatin1Char(';'))) items << item.trimmed();
  return items;
}
