#pragma once
// Text typed into a field that the program stores in its tables or settings files, which
// hold 8-bit Windows-1252 text in fields of a fixed width.
//
// An edit whose text goes into table fields is bound to them (BindToStoredWidth): it takes
// no more characters than the narrowest field holds, its width read from the open table,
// so nothing is cut without a word when the text is saved. Before such text is taken
// (GoBackToUnstorableText), a text longer than its fields (put in by code, as a copy from
// a wider field) is refused, and the agent is told which fields hold characters the code
// page cannot hold and may go back and change them.
#include <QList>
#include <QString>
#include <QStringList>

class QLineEdit;
class TCBTable;

struct TStoredField {
  QString Name;  // as the agent knows the field, "Company"
  QLineEdit* Edit = nullptr;
};

// A table field an edit's text is stored in.
struct TStoredColumn {
  TCBTable* Table = nullptr;  // open; a null table binds nothing
  QString Field;
};

// The narrowest of the columns of open tables, its width in width; null when there is none.
const TStoredColumn* NarrowestColumn(const QList<TStoredColumn>& columns, int& width);

// Binds the edit to the narrowest of the columns, less `reserved` characters that the
// writer adds to the text: typing or pasting past that width is refused where it is typed
// (with the default beep); text put in by code is kept whole, for Done to refuse.
void BindToStoredWidth(QLineEdit& edit, const QList<TStoredColumn>& columns, int reserved = 0);
// The most characters the edit may hold; 0 when it is bound to no field.
int StoredWidth(const QLineEdit& edit);

// The question for the fields whose texts hold such characters, naming each field and its
// characters; empty when every text can be stored as typed. texts[i] is fields[i]'s.
QString UnstorableTextQuestion(const QStringList& fieldNames, const QStringList& texts, const QString& store);

// The first field whose text is longer than its bound width: an information box names it,
// its width and its length, and it gets the focus; true then (the agent goes back). Else
// asks the question when there is one; true when the agent goes back, the first such field
// then having the focus. False (take the text) when there is nothing to ask or the agent
// keeps the text: each text holding such characters then goes to kept, for the caller to
// have it stored as the tables hold it; without kept, its edit holds it so ("?" for each
// such character).
bool GoBackToUnstorableText(const QList<TStoredField>& fields, const QString& store, QStringList* kept = nullptr);
