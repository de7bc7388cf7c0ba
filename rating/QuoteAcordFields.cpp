/*
 * Writes a quote's classes, amounts and texts into numbered or named insurance-form fields. Class
 * rows get their field numbers from a layout table, while the other fields come from WCEXPORT rows
 * that name a field and either a data item or a constant text. Both paths end in PutField, which
 * fills the open form or, without one, appends a line to the target list; only expense type 5 sets
 * its data items in the target directly. The row count that limits the class rows also decides
 * which classes are reported as left off.
 */
#include "rating/QuoteAcordFields.h"

#include <array>

#include "foundation/CBTable.h"
#include "foundation/MoneyFormat.h"
#include "foundation/NameValueLines.h"
#include "rating/PrintServices.h"
#include "rating/QuoteFormSession.h"
#include "rating/SeekKey.h"
#include "rating/TessaronDatabase.h"
#include "rating/TessaronQuote.h"

namespace {

// Columns A to K: state, location, code, blank, description, employees, "0", empty,
// payroll, rate, premium. 0: not written.
struct TClassRowLayout {
  int Rows;
  // Distance between the field numbers of the same column in two successive rows.
  int Stride;
  std::array<int, 11> Columns;
};

// In the third row the payroll, column number 8, goes to field 8 + 2 * 10 = 28, named "C28".
constexpr TClassRowLayout Form12Layout{8, 10, {1, 2, 3, 4, 5, 6, 7, 0, 8, 9, 10}};
constexpr TClassRowLayout Form3Layout{10, 9, {0, 1, 2, 3, 4, 5, 0, 6, 7, 8, 9}};
// The row count here is a placeholder that classRowLayout replaces with the state's own. The
// second row's code lands in field 3 + 6 = 9.
constexpr TClassRowLayout DataFileLayout{4, 6, {0, 0, 3, 0, 1, 2, 0, 0, 5, 4, 6}};
constexpr int CodeColumn = 2;
constexpr int DescriptionColumn = 4;

// The class-row layout of the form (layout mode 1: by the plan's Acord_Type) or of the data
// file (any other mode); false for a form type that has none.
bool classRowLayout(const TTessaronQuote& quote, int layoutMode, TClassRowLayout& layout) {
  if (layoutMode != 1) {
    layout = DataFileLayout;
    layout.Rows = quote.AcordDataFileRows().Rows;
    return true;
  }
  switch (quote.PlanProfile().Acord_Type) {
    case 1:
    case 2:
      layout = Form12Layout;
      return true;
    case 3:
      layout = Form3Layout;
      return true;
    default:
      return false;
  }
}

// The data file of a state that keeps the plan's own classes (clerical, sales, drivers) off
// the class rows leaves their rows unwritten.
bool skipsRowOf(const TTessaronQuote& quote, int layoutMode, const TTessaronClass& item) {
  // The classes are compared by address, so only the plan's own objects match, not another class
  // with the same code.
  return layoutMode != 1 && quote.AcordDataFileRows().SkipPlanClasses &&
         (&item == quote.GetClericalClass() || &item == quote.GetSalesClass() || &item == quote.GetDriversClass());
}

}  // namespace

void TQuoteAcordFields::SetAcordField(const QString& name, const QString& value, QStringList* target, bool readOnly) {
  PutField(name, value, target, readOnly, true);
}

void TQuoteAcordFields::PutField(const QString& name, const QString& value, QStringList* target, bool readOnly,
                                 bool emptyKeepsSaved) {
  // A data item can return this marker to keep its field out of both the form and the list.
  if (value == QStringLiteral("DO_NOT_ADD")) return;
  const TQuoteFormSession& session = quote_.FormSession();
  if (IAcordForm* form = session.AcordForm()) {
    // Fields the form does not have are skipped.
    if (form->FindField(name)) {
      // Over a saved form, what the quote does not hold leaves what the agent typed there.
      if (!(emptyKeepsSaved && session.FillsOverSavedForm() && value.trimmed().isEmpty())) form->SetFieldValue(value);
      // Set even when the saved value was kept, so the field's protection follows the current
      // call.
      form->SetFieldReadOnly(readOnly);
    }
    // An open form takes precedence: the target list gets nothing, even for a field the form
    // lacks.
    return;
  }
  if (target) target->append(name + QStringLiteral(",") + value);
}

bool TQuoteAcordFields::FillAcordClasses(QStringList* target, int layoutMode, bool currentOnly) {
  const TTessaronQuote& quote = quote_;
  TClassRowLayout layout{};
  if (!classRowLayout(quote, layoutMode, layout)) return false;
  const TAcordDataFileRows dataFile = quote.AcordDataFileRows();
  const QString prefix = layoutMode != 1 && currentOnly ? dataFile.CurrentOnlyPrefix : QStringLiteral("C");
  // Class fields stay editable only for plan id 5.
  const bool readOnly = quote.PlanID() != 5;
  for (int row = 1; row <= layout.Rows; ++row) {
    // Rows count from 1 and the list from 0; a row past the last class has no item and is written
    // with empty values.
    const TTessaronClass* item = row <= quote.ActiveClasses().Count() ? quote.ActiveClasses()[row - 1] : nullptr;
    // Leaves the row number used up, so the classes after it keep their places instead of moving
    // up.
    if (item && skipsRowOf(quote, layoutMode, *item)) continue;
    std::array<QString, 11> values;
    if (item) {
      // The order must match the columns A to K of the layouts, since both arrays are read with
      // the same index.
      values = {quote.PlanProfile().STATE_TEXT.trimmed(),
                QStringLiteral("1"),
                item->Code,
                QStringLiteral(" "),
                item->GetPhrase(),
                QString::number(item->Employees),
                QStringLiteral("0"),
                QString(),
                QString::number(item->GetPayroll()),
                QString::number(item->CarrierRate, 'f', 2),
                QString::number(item->GetPremium())};
    }
    for (int column = 0; column < 11; ++column) {
      const int number = layout.Columns[size_t(column)];
      if (number == 0) continue;
      if (currentOnly && column != CodeColumn && column != DescriptionColumn) continue;
      // A row past the quote's classes is emptied even over a saved form: the class saved
      // there is no longer on the quote.
      PutField(prefix + QString::number(number + (row - 1) * layout.Stride), values[size_t(column)], target,
               readOnly, item != nullptr);
    }
  }
  return true;
}

int TQuoteAcordFields::ClassRows(int layoutMode) const {
  TClassRowLayout layout{};
  return classRowLayout(quote_, layoutMode, layout) ? layout.Rows : 0;
}

std::vector<const TTessaronClass*> TQuoteAcordFields::ClassesWithoutRow(int layoutMode) const {
  const TActiveClassList& classes = quote_.ActiveClasses();
  std::vector<const TTessaronClass*> left;
  // Starts at the first class past the last row: with 8 rows and 10 classes, indexes 8 and 9 are
  // left. A form type without class rows gives 0, so the scan covers the whole list.
  for (int i = ClassRows(layoutMode); i < classes.Count(); ++i)
    if (!skipsRowOf(quote_, layoutMode, *classes[i])) left.push_back(classes[i]);
  return left;
}

QString TQuoteAcordFields::ClassesWithoutRowMessage(int layoutMode) const {
  const std::vector<const TTessaronClass*> left = ClassesWithoutRow(layoutMode);
  if (left.empty()) return QString();
  const int rows = ClassRows(layoutMode);
  QStringList lines;
  lines << (rows == 0 ? QStringLiteral("This form has no rows for classes.")
                      : QStringLiteral("This form has rows for %1 classes.").arg(rows)) +
               QStringLiteral("  These classes of the quote are not on it:");
  for (const TTessaronClass* item : left)
    lines << QStringLiteral("Class ") + item->CodeText() + QLatin1Char(' ') + item->GetDisplayPhrase() +
                 QStringLiteral(", premium ") + FormatDollars(item->GetPremium());
  return lines.join(QLatin1Char('\n'));
}

void TQuoteAcordFields::FillAcordExpenses(QStringList* target, bool formMode, int expenseType, int expenseID,
                                     int itemArgument) {
  TCBTable& table = *quote_.Context().Database->WCEXPORT;
  const QString key = KeyPart(expenseType, 3) + KeyPart(expenseID, 3);
  // The key is the type followed by the id. Each "continue" below still runs SeekNext, so a
  // skipped row does not stop the walk.
  for (bool found = table.Seek(key, QStringLiteral("EXP_TYPE")); found && !table.Eof(); found = table.SeekNext(key)) {
    // Ends the walk at the first row that belongs to another type or id.
    if (table.ReadWhole(QStringLiteral("ExpType"), false) != expenseType ||
        table.ReadWhole(QStringLiteral("ExpID"), false) != expenseID)
      break;
    const int item = table.GetInteger(QStringLiteral("Data_ID"));
    QString name;
    bool readOnly;
    if (formMode) {
      name = table.GetString(QStringLiteral("TVKAcord")).trimmed();
      readOnly = !table.GetBoolean(QStringLiteral("Editable"));
    } else {
      name = table.GetString(QStringLiteral("FieldName")).trimmed();
      readOnly = true;
    }
    // Items 25 to 29, the agency's name, attention, street, city line and phone, are read-only
    // whatever the table says. Other fields are locked only when the row asks for it and the plan
    // has RdOnlyACRD set.
    readOnly = (readOnly && quote_.PlanProfile().RdOnlyACRD) || (item >= 25 && item <= 29);
    if (item != 0) {
      if (name.isEmpty()) continue;
      // Without an assessment its field is left out altogether, as is the label handled below.
      if (item == 15 && quote_.Amounts().Assessment == 0) continue;
      // This type sets the value by name in the list, bypassing both the form and the "name,value"
      // format. It is also the one that passes the item argument on; the others use 0.
      if (expenseType == 5) {
        if (target) TNameValueLines(*target).SetValue(name, quote_.GetDataItemText(item, itemArgument));
      } else {
        SetAcordField(name, quote_.GetDataItemText(item, 0), target, readOnly);
      }
      continue;
    }
    QString value = table.GetString(QStringLiteral("Descript")).trimmed();
    // The constant stands for the plan's own name of the assessment, with the plain word as
    // fallback when the plan gives none.
    if (value.toUpper() == QStringLiteral("ASSESSMENT")) {
      if (quote_.Amounts().Assessment == 0) continue;
      value = quote_.PlanProfile().ASSESS_NAM.trimmed();
      if (value.isEmpty()) value = QStringLiteral("ASSESSMENT");
    }
    SetAcordField(name, value, target, readOnly);
  }
}
