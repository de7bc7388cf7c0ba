/*
 * Moves a form's field values to and from a text file of name=value lines; fields the file does
 * not name keep their values.
 */
#include "output/forms/AcordExchange.h"

#include "output/forms/FormModel.h"
#include "output/forms/FormTextFile.h"

void SetFieldValues(TFormModel& model, const QString& fileName) {
  for (const TTextLine& line : LoadTextLines(fileName)) {
    const int equals = int(line.Text.indexOf(QLatin1Char('=')));
    // The first "=" divides the line, so "A=b=c" gives field "A" the value "b=c".
    if (equals < 1) continue;  // no name
    TFormField* field = model.FindField(line.Text.left(equals));
    if (!field) continue;
    const QString value = line.Text.mid(equals + 1);
    // Any non-blank text circles the field and a blank one clears it.
    if (field->Kind == TFieldKind::Circle) model.SetCircled(*field, !value.trimmed().isEmpty());
    else model.SetValue(*field, value);
  }
}

void GetFieldValues(const TFormModel& model, const QString& fileName) {
  QStringList lines;
  for (const TFormField* field : model.Fields()) {
    QString value = field->Kind == TFieldKind::Circle ? (field->Circled ? QStringLiteral("X") : QString()) : field->Value;
    // The pair goes first so that it becomes one space, not two; a break left in would split the
    // value over two lines of the file.
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    lines << field->Name() + QLatin1Char('=') + value;
  }
  SaveTextLines(fileName, lines);
}
