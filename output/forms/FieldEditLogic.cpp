/*
 * Works out what one change of the editor's text does to its field, with no widget involved.
 * Single keys can be tested against a filter beforehand; the whole text then passes through the
 * maximum length, the case conversion and the width limit, in that order. The result goes into the
 * model and comes back as the text and caret to show.
 */
#include "output/forms/FieldEditLogic.h"

#include "output/forms/FormField.h"
#include "output/forms/FormModel.h"

namespace {

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool IsLetter(QChar c) {
  return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}
QChar AsciiUpper(QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c; }
QChar AsciiLower(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + 32) : c; }

}  // namespace

bool FilterAccepts(int filter, QChar c) {
  switch (filter) {
    case 1: return IsDigit(c);
    case 2: return IsDigit(c) || (c.unicode() >= 43 && c.unicode() <= 46);
    case 3: return IsDigit(c) || c == QLatin1Char(',');
    case 4: return IsDigit(c) || c == QLatin1Char(',') || c == QLatin1Char('-');
    case 5: return IsDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('/');
    case 6: return IsLetter(c);
    case 7: return IsLetter(c) || IsDigit(c);
    default: return true;
  }
}

QString ApplyCaseConversion(const QString& text, int conversion) {
  QString result = text;
  switch (conversion) {
    case 1:
      for (QChar& c : result) c = AsciiUpper(c);
      break;
    case 2:
    case 3:
      for (QChar& c : result) c = AsciiLower(c);
      // Runs after the lower-casing, so "SMITH" becomes "smith" and then "Smith"; an empty text
      // has no first character to touch.
      if (conversion == 3 && !result.isEmpty()) result[0] = AsciiUpper(result[0]);
      break;
    default: break;
  }
  return result;
}

TEditorChange ApplyEditorText(TFormModel& model, TFormField& field, const QString& text, int caret,
                              const std::function<int(const QString&)>& fits) {
  TEditorChange change{text, caret, false, false};
  if (field.NameView) {
    field.SetName(text);
    return change;
  }
  const QString trimmed = text.trimmed();
  // A text that exactly fills the maximum already counts here, while the cut below needs one
  // character more. With a maximum of 5, "abcde" is kept whole and can still advance.
  const bool reachesMaximum = field.MaxLength > 0 && trimmed.size() >= field.MaxLength;
  // Compared before the value is set. A change in outer spaces alone neither converts the case nor
  // advances.
  const bool alters = field.Value.trimmed() != trimmed;
  if (field.MaxLength > 0 && trimmed.size() > field.MaxLength) change.Text = trimmed.left(field.MaxLength);
  if (alters) change.Text = ApplyCaseConversion(change.Text, field.CaseConversion);
  // Measured after the conversion, because capitals may be wider than the letters typed.
  const int fitting = fits ? fits(change.Text) : int(change.Text.size());
  if (fitting < change.Text.size()) {
    change.Text = change.Text.left(fitting);
    change.Caret = int(change.Text.size());
  }
  change.Caret = qMin(change.Caret, int(change.Text.size()));
  model.SetValue(field, change.Text);
  change.Modified = true;
  change.Advance = reachesMaximum && alters && field.AutoAdvance;
  return change;
}
