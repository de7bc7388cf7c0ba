/*
 * Matches a wanted value or a table row by itself where it can, and otherwise asks the user. The
 * question goes to the installed windows or, without them, to the macro engine's list selection.
 * Both ways end in the same range test on the chosen index, so a cancelled or empty choice changes
 * neither the page nor the caller's value. The windows pointer is shared by both functions and not
 * owned, so it must outlive its use.
 */
#include "web/webmacro/WebPickers.h"

#include "foundation/NameValueLines.h"
#include "foundation/StringUtils.h"
#include "foundation/TextSplit.h"
#include "web/macro/MacroDialogs.h"
#include "web/webmacro/WebPageAccess.h"

namespace {

IWebPickerWindows* pickerWindows = nullptr;

}  // namespace

void SetWebPickerWindows(IWebPickerWindows* windows) { pickerWindows = windows; }

bool PickSelectOption(IWebPageAccess& page, int element, QString& value,
                      const std::function<QString(const QString&)>& translator) {
  const QString upper = value.toUpper();
  // The value's second form lets "$500" match an option shown as " $500 ": both sides come down to
  // "500". With a translator the option's text is compared just as it returns it, so its result
  // has to be in upper case to match.
  const QString normal = (translator ? translator(value) : value).toUpper().remove(QLatin1Char('$')).toUpper().trimmed();
  const QStringList texts = page.SelectOptionTexts(element);
  for (int i = 0; i < texts.size(); ++i) {
    const QString text = texts[i].trimmed();
    const QString option = translator ? translator(text) : text.toUpper().remove(QLatin1Char('$'));
    if (option == upper || option == normal) {
      page.SelectOptionIndex(element, i);
      return true;
    }
  }
  // Starting at -1 makes a dialog that reports success without setting an index count as no
  // choice.
  int chosen = -1;
  if (pickerWindows) {
    if (!pickerWindows->ChooseSelectOption(value, texts, chosen) || chosen < 0 || chosen >= texts.size()) return false;
    page.SelectOptionIndex(element, chosen);
    value = texts[chosen];
    return true;
  }
  const QString prompt = QStringLiteral("The value you've provided isn't available on the Web Page.  Please select an "
                                        "alternativate\n\nYour Value: ") + value;
  if (!MacroDialogs().ShowListSelect(texts, QStringLiteral("List Options"), prompt, chosen) || chosen < 0 ||
      chosen >= texts.size())
    return false;
  page.SelectOptionIndex(element, chosen);
  value = texts[chosen];
  return true;
}

bool PickTableRow(const QStringList& rows, bool useValues, bool zeroBased, QString& text, int& index) {
  index = -1;
  if (rows.size() == 2) {
    index = zeroBased ? 0 : 1;
    return true;
  }
  if (rows.isEmpty()) return false;
  QStringList items;
  QStringList firstFields;
  QList<QStringList> table;
  for (const QString& row : rows) {
    QStringList fields;
    SetDelimitedText(useValues ? TNameValueLines::ValueOfLine(row) : row, QLatin1Char(','), QLatin1Char('"'), fields);
    table << fields;
    items << fields.join(QStringLiteral(" | "));
    // A row without fields gives an empty text here, which keeps this list in step with the other
    // two.
    firstFields << fields.value(0);
  }
  // The header leaves all three lists, so one index means the same row in each: with a header and
  // three rows, indexes 0 to 2 remain.
  const QString header = items.takeFirst();
  firstFields.removeFirst();
  // With a header alone there is nothing to preselect, and the range test below then turns down
  // whatever index comes back.
  int chosen = items.isEmpty() ? -1 : 0;
  const QStringList headers = table.takeFirst();
  const bool chose = pickerWindows ? pickerWindows->ChooseTableRow(headers, table, chosen)
                                   : MacroDialogs().ShowListSelect(items, QStringLiteral("Select From List"), header, chosen);
  if (!chose || chosen < 0 || chosen >= items.size()) return false;
  index = zeroBased ? chosen : chosen + 1;
  text = firstFields[chosen];
  return true;
}
