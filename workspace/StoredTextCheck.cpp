/*
 * Keeps typed text within what the tables can store, in width and in characters. BindToStoredWidth
 * puts a validator on the edit, and that validator is also where the width is remembered for
 * StoredWidth to read back. GoBackToUnstorableText runs before the text is taken: lengths first,
 * which the agent must correct, then characters, which the agent may accept as they are. Giving a
 * bound edit another kind of validator drops its width check, since StoredWidth then answers 0.
 */
#include "workspace/StoredTextCheck.h"

#include <QLineEdit>
#include <QValidator>

#include "controls/Beep.h"
#include "foundation/CBTable.h"
#include "foundation/MessageBoxes.h"
#include "platform/CodePage.h"

namespace {

// Not QLineEdit::setMaxLength: that cuts text put in by code (a copy, a stored value)
// without a word, where this keeps it for Done to refuse.
class TStoredWidthValidator : public QValidator {
 public:
  TStoredWidthValidator(int width, QObject* parent) : QValidator(parent), width_(width) {}
  // Invalid, not Intermediate, makes the edit refuse the key: at width 30 the 30th character is
  // taken and the 31st is not.
  State validate(QString& input, int&) const override { return input.size() <= width_ ? Acceptable : Invalid; }
  int Width() const { return width_; }

 private:
  int width_;
};

}  // namespace

// The result points into columns, so it lasts only as long as that list. Of widths 30, 20 and 20
// the second column wins, as a tie keeps the earlier one. When nothing is found, width is left as
// it was.
const TStoredColumn* NarrowestColumn(const QList<TStoredColumn>& columns, int& width) {
  const TStoredColumn* narrowest = nullptr;
  for (const TStoredColumn& column : columns) {
    if (!column.Table || !column.Table->IsOpen()) continue;
    const int columnWidth = column.Table->FieldWidth(column.Field);
    if (!narrowest || columnWidth < width) {
      narrowest = &column;
      width = columnWidth;
    }
  }
  return narrowest;
}

void BindToStoredWidth(QLineEdit& edit, const QList<TStoredColumn>& columns, int reserved) {
  int width = 0;
  // With no open table the edit keeps the validator it has.
  if (!NarrowestColumn(columns, width)) return;
  const auto* previous = dynamic_cast<const TStoredWidthValidator*>(edit.validator());
  // A field of 30 with 4 reserved leaves 26; a reserve wider than the field gives 0, not a
  // negative width.
  auto* validator = new TStoredWidthValidator(std::max(0, width - reserved), &edit);
  edit.setValidator(validator);
  // The beep goes with the validator: a second binding replaces the first.
  QObject::connect(&edit, &QLineEdit::inputRejected, validator, [] { kit::Beep(); });
  // Deleted once the edit uses the new one. It is null, which delete ignores, when the edit had no
  // validator or one of another class.
  delete previous;
}

int StoredWidth(const QLineEdit& edit) {
  const auto* validator = dynamic_cast<const TStoredWidthValidator*>(edit.validator());
  return validator ? validator->Width() : 0;
}

QString UnstorableTextQuestion(const QStringList& fieldNames, const QStringList& texts, const QString& store) {
  QStringList lines;
  for (int i = 0; i < fieldNames.size() && i < texts.size(); ++i) {
    const QString found = platform::unstorableInWindows1252(texts[i]);
    if (found.isEmpty()) continue;
    QStringList characters;
    // Goes by code points, so a character that takes two QChars is listed once and whole, not as
    // two halves.
    for (const char32_t point : found.toUcs4()) characters << QString::fromUcs4(&point, 1);
    // The round trip through the code page shows the agent the text as it would come back from
    // storage.
    lines << fieldNames[i] + QStringLiteral(": ") + characters.join(QLatin1Char(' ')) + QStringLiteral("   (\"") +
                 texts[i] + QStringLiteral("\" would be saved as \"") +
                 platform::fromWindows1252(platform::toWindows1252(texts[i])) + QStringLiteral("\")");
  }
  if (lines.isEmpty()) return {};
  return QStringLiteral("These characters cannot be stored in ") + store + QStringLiteral(":\n\n") +
         lines.join(QLatin1Char('\n')) + QStringLiteral("\n\nGo back and change them?");
}

bool GoBackToUnstorableText(const QList<TStoredField>& fields, const QString& store, QStringList* kept) {
  for (const TStoredField& field : fields) {
    const int width = StoredWidth(*field.Edit);
    const qsizetype length = field.Edit->text().size();
    // A width of 0 means the edit is bound to no field, so its length is not limited here.
    if (width <= 0 || length <= width) continue;
    ShowInformation(QStringLiteral("%1 holds %2 characters; %3 can keep only %4.  Please shorten it.")
                        .arg(field.Name)
                        .arg(length)
                        .arg(store)
                        .arg(width));
    field.Edit->setFocus();
    return true;
  }
  QStringList names, texts;
  QLineEdit* first = nullptr;
  for (const TStoredField& field : fields) {
    names << field.Name;
    texts << field.Edit->text();
    if (!first && !platform::unstorableInWindows1252(field.Edit->text()).isEmpty()) first = field.Edit;
  }
  const QString question = UnstorableTextQuestion(names, texts, store);
  if (question.isEmpty()) return false;
  if (!ConfirmYesNo(question)) {
    // The agent's choice goes on: the texts themselves, or the texts as they are stored
    // (the tables refuse a character they cannot hold).
    for (const TStoredField& field : fields) {
      const QString text = field.Edit->text();
      // Texts that can be stored as typed are left alone and do not go to kept.
      if (platform::unstorableInWindows1252(text).isEmpty()) continue;
      if (kept)
        kept->append(text);
      else
        field.Edit->setText(platform::fromWindows1252(platform::toWindows1252(text)));
    }
    return false;
  }
  // Not null here: the question is non-empty only when some text failed the same character test
  // that set first.
  first->setFocus();
  first->selectAll();
  return true;
}
