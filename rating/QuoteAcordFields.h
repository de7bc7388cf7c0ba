#pragma once
// A quote's values as insurance-form fields: written into the form window open on the
// quote, or as "name,value" lines for a data file. The quote owns one (its AcordFields()).
#include <QString>
#include <QStringList>
#include <vector>

class TTessaronClass;
class TTessaronQuote;

// How a state writes the class rows of the data-file layout.
struct TAcordDataFileRows {
  int Rows = 4;
  // Field-name prefix of the rows that give only code and description.
  QString CurrentOnlyPrefix = QStringLiteral("C");
  // The rows of the plan's own classes (clerical, sales, drivers) stay unwritten.
  bool SkipPlanClasses = false;
  // The pool application's form gets the current-only rows as well.
  bool PoolHasCurrentRows = false;
};

class TQuoteAcordFields {
 public:
  explicit TQuoteAcordFields(TTessaronQuote& quote) : quote_(quote) {}

  // Into the open form, else "name,value" into the target; "DO_NOT_ADD" is skipped. While
  // the form session fills new data over a saved form (TQuoteFormSession::
  // FillsOverSavedForm), an empty value leaves the form's field as it was saved.
  void SetAcordField(const QString& name, const QString& value, QStringList* target, bool readOnly);
  // Layout mode 1 chooses the form layout by Acord_Type (false for another type); other
  // modes the data-file layout.
  bool FillAcordClasses(QStringList* target, int layoutMode, bool currentOnly);
  // The number of class rows FillAcordClasses writes in the layout mode (0: the form type
  // has no class-row layout).
  int ClassRows(int layoutMode) const;
  // The active classes, in the quote's order, that have no row in the layout mode: those
  // after the last row, or every one when the form type has no class rows. (The plan's own
  // classes, whose rows a state's data file leaves out on purpose, are not among them.)
  std::vector<const TTessaronClass*> ClassesWithoutRow(int layoutMode) const;
  // What the form window tells the agent before it shows a form filled from the quote: the
  // row count, then one line per class without a row (code, description, premium); empty
  // when every class has its row.
  QString ClassesWithoutRowMessage(int layoutMode) const;
  // The WCEXPORT rows of the expense type and id: constant texts and numbered data items.
  void FillAcordExpenses(QStringList* target, bool formMode, int expenseType, int expenseID, int itemArgument);
  // The data-file rows (expense type 5, not in form mode).
  void FillAcordExpenseRows(QStringList* target, int expenseID, int itemArgument) {
    FillAcordExpenses(target, false, 5, expenseID, itemArgument);
  }

 private:
  // SetAcordField; with emptyKeepsSaved false an empty value clears the field even over a
  // saved form.
  void PutField(const QString& name, const QString& value, QStringList* target, bool readOnly, bool emptyKeepsSaved);

  TTessaronQuote& quote_;
};
