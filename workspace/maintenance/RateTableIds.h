#pragma once
// The ids a maintainer types into the rate-file tools (broker, state, file, input set): each
// is a key part of a rate table, a whole number written in digits and no wider than its
// column, so what is written is what the rate book seeks. An id that is not one is refused,
// naming it, instead of being cut or read as 0.
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "workspace/StoredTextCheck.h"

class QLineEdit;

struct TTableIdEdit {
  QString Name;  // as the window labels it, "Destination File ID"
  QLineEdit* Edit = nullptr;
  QList<TStoredColumn> Columns;  // where the id is written or sought
};

// Binds each edit to the narrowest of its columns (BindToStoredWidth).
void BindIdEdits(const QList<TTableIdEdit>& edits);

// Why the text is no id for the columns ("" when it is one; out then holds it).
QString IdRefusal(const TTableIdEdit& edit, qint32& out);

// The ids in order; at the first text that is none: an information box with the reason,
// the focus on its edit, and nothing.
std::optional<QList<qint32>> ReadIds(const QList<TTableIdEdit>& edits);
