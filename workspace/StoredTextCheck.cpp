#include "workspace/StoredTextCheck.h"

#include <QLineEdit>

#include "foundation/MessageBoxes.h"
#include "platform/CodePage.h"

QString UnstorableTextQuestion(const QStringList& fieldNames, const QStringList& texts, const QString& store) {
  QStringList lines;
  for (int i = 0; i < fieldNames.size() && i < texts.size(); ++i) {
    const QString found = platform::unstorableInWindows1252(texts[i]);
    if (found.isEmpty()) continue;
    QStringList characters;
    for (const char32_t point : found.toUcs4()) characters << QString::fromUcs4(&point, 1);
    lines << fieldNames[i] + QStringLiteral(": ") + characters.join(QLatin1Char(' ')) + QStringLiteral("   (\"") +
                 texts[i] + QStringLiteral("\" would be saved as \"") +
                 platform::fromWindows1252(platform::toWindows1252(texts[i])) + QStringLiteral("\")");
  }
  if (lines.isEmpty()) return {};
  return QStringLiteral("These characters cannot be stored in ") + store + QStringLiteral(":\n\n") +
         lines.join(QLatin1Char('\n')) + QStringLiteral("\n\nGo back and change them?");
}

bool GoBackToUnstorableText(const QList<TStoredField>& fields, const QString& store) {
  QStringList names, texts;
  QLineEdit* first = nullptr;
  for (const TStoredField& field : fields) {
    names << field.Name;
    texts << field.Edit->text();
    if (!first && !platform::unstorableInWindows1252(field.Edit->text()).isEmpty()) first = field.Edit;
  }
  const QString question = UnstorableTextQuestion(names, texts, store);
  if (question.isEmpty() || !ConfirmYesNo(question)) return false;
  first->setFocus();
  first->selectAll();
  return true;
}
