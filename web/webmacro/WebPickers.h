#pragma once
// The two choices a web command may need from the user, through the macro engine's list
// selection: an option of a page's select list when the wanted value is not offered, and
// one row of a scraped table.
#include <QString>
#include <QList>
#include <QStringList>
#include <functional>

class IWebPageAccess;

// The windows of the two choices. The macro browser installs its own; without them the
// macro engine's list selection asks.
class IWebPickerWindows {
 public:
  virtual ~IWebPickerWindows() = default;
  // The value is not offered: the user picks one of the options; true on Done with index
  // the chosen option.
  virtual bool ChooseSelectOption(const QString& value, const QStringList& options, int& index) = 0;
  // The user picks one row (fields) under the headers; true on Select with index from 0.
  virtual bool ChooseTableRow(const QStringList& headers, const QList<QStringList>& rows, int& index) = 0;
};

// Installs the windows (not owned); null puts back the list selection.
void SetWebPickerWindows(IWebPickerWindows* windows);

// Selects the option whose text is the value (upper-cased, or with "$" removed and the
// translator applied); otherwise the user chooses one, and value becomes its text. False
// when the list offers none and the user cancels (the list is left alone).
bool PickSelectOption(IWebPageAccess& page, int element, QString& value,
                      const std::function<QString(const QString&)>& translator = {});

// Rows: a header line, then one line per row (fields by the delimited-text rule; with
// useValues, the value part of name=value lines). A header and one row answer at once;
// otherwise the user chooses. index counts from 1 (from 0 when zeroBased); -1 and false
// when cancelled. text gets the chosen row's first field.
bool PickTableRow(const QStringList& rows, bool useValues, bool zeroBased, QString& text, int& index);
