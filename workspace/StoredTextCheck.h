#pragma once
// Text typed into a field that the program stores in its tables or settings files, which
// hold 8-bit Windows-1252 text: characters they cannot hold would be stored as "?". Before
// such text is taken, the agent is told which fields hold which characters and may go back
// and change them.
#include <QList>
#include <QString>

class QLineEdit;

struct TStoredField {
  QString Name;  // as the agent knows the field, "Company"
  QLineEdit* Edit = nullptr;
};

// The question for the fields whose texts hold such characters, naming each field and its
// characters; empty when every text can be stored as typed. texts[i] is fields[i]'s.
QString UnstorableTextQuestion(const QStringList& fieldNames, const QStringList& texts, const QString& store);

// Asks the question when there is one; true when the agent goes back, the first such field
// then having the focus. False (take the text) when there is nothing to ask or the agent
// keeps the text.
bool GoBackToUnstorableText(const QList<TStoredField>& fields, const QString& store);
