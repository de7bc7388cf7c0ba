/*
 * Edits the deviation of each class in a grid, either directly or by way of a manual rate, and
 * stores the results on Done. Grid row r belongs to classes_[r - 1], with row 0 holding the
 * titles. A user's edit sets cellChanged_, and RecalcRow then works out the row's two rate cells
 * and clears the flag; filling_ keeps the grid's change signal from taking the dialog's own writes
 * for edits. The classes are left alone until btnDoneClick has checked all rows, so Cancel needs
 * no undo.
 */
#include "workspace/ui/frmDeviate.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/EditMask.h"
#include "controls/MaskedCaret.h"
#include "controls/EmiStringGrid.h"
#include "foundation/EventGuard.h"
#include "controls/GradientButton.h"
#include "foundation/MessageBoxes.h"
#include "rating/TessaronClass.h"
#include "rating/TessaronQuote.h"
#include "workspace/DeviationRow.h"

namespace {
// Enter in the deviate-all box applies it.
class TEnterFilter : public QObject {
 public:
  TEnterFilter(QObject* parent, std::function<void()> onEnter) : QObject(parent), onEnter_(std::move(onEnter)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Returning true stops the key here; passed on, Enter would reach the dialog and could
        // press its default button.
        GuardEvent(onEnter_);
        return true;
      }
    }
    // The event is only observed and still goes on to the edit, which needs it for its own focus
    // handling.
    if (event->type() == QEvent::FocusOut) GuardEvent(onExit);
    return QObject::eventFilter(watched, event);
  }
  std::function<void()> onExit;

 private:
  std::function<void()> onEnter_;
};

TGradientButton* gradientButton(QWidget* parent, const QString& text, const char* name) {
  auto* button = new TGradientButton(parent);
  button->setText(text);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}
}  // namespace

// The class pointers are borrowed, so the classes must outlive the dialog. Their order fixes the
// row order for its whole life.
TfrmDeviate::TfrmDeviate(QWidget* owner, std::vector<TTessaronClass*> classes)
    : QDialog(owner), classes_(std::move(classes)) {
  setObjectName(QStringLiteral("frmDeviate"));
  setWindowTitle(QStringLiteral("Class Deviations"));
  setStyleSheet(QStringLiteral("QDialog { background: white; }"));
  auto* label = new QLabel(
      QStringLiteral("Provide the deviations you want in the below grid.  To apply an 'across the board' deviation "
                     "click the Deviate All button"),
      this);
  label->setWordWrap(true);
  optDeviation = new QRadioButton(QStringLiteral("Adjust using a D&eviation"), this);
  optDeviation->setObjectName(QStringLiteral("optDeviation"));
  // Checked before toggled is connected, so modeChanged does not run while the grid is still
  // missing.
  optDeviation->setChecked(true);
  optRate = new QRadioButton(QStringLiteral("Adjust by providing the actual &Rate"), this);
  optRate->setObjectName(QStringLiteral("optRate"));
  grdDeviations = new TEmiStringGrid(this);
  grdDeviations->setObjectName(QStringLiteral("grdDeviations"));
  grdDeviations->SetColCount(4);
  grdDeviations->SetFixedCols(0);
  grdDeviations->SetFixedRows(1);
  grdDeviations->SetEditing(true);
  txtDeviateAll = new QLineEdit(this);
  txtDeviateAll->setObjectName(QStringLiteral("txtDeviateAll"));
  txtDeviateAll->setInputMask(QtInputMask(QStringLiteral("#.###;1; ")));
  TMaskedCaret::Install(*txtDeviateAll);
  txtDeviateAll->setMaxLength(5);
  txtDeviateAll->setText(QStringLiteral("1.000"));
  btnDeviateAll = gradientButton(this, QStringLiteral("Deviate All"), "btnDeviateAll");
  btnDone = gradientButton(this, QStringLiteral("&Done"), "btnDone");
  btnCancel = gradientButton(this, QStringLiteral("&Cancel"), "btnCancel");

  auto* options = new QHBoxLayout;
  options->addWidget(optDeviation);
  options->addWidget(optRate);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(txtDeviateAll);
  buttons->addWidget(btnDeviateAll);
  buttons->addStretch();
  buttons->addWidget(btnDone);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addLayout(options);
  layout->addWidget(grdDeviations, 1);
  layout->addLayout(buttons);
  resize(600, 360);

  grdDeviations->SetRowCount(1);
  const char* titles[] = {"Classifications", "State Rate", "Deviation", "Manual Rate"};
  for (int col = 0; col < 4; ++col) grdDeviations->SetCells(col, 0, QString::fromLatin1(titles[col]));
  // The rate columns are as wide as the default, or as their titles need.
  const QFontMetrics metrics(grdDeviations->font());
  for (int col = 1; col < 4; ++col)
    grdDeviations->SetColWidths(col, std::max(grdDeviations->DefaultColWidth(),
                                              metrics.horizontalAdvance(QString::fromLatin1(titles[col])) + 8));
  sizeFirstColumn();
  grdDeviations->installEventFilter(this);

  // Keys are accepted in the two rate columns only, and there just digits and the point; anything
  // else is replaced by the null character.
  grdDeviations->OnKeyPress = [this](QChar& key) {
    const int col = grdDeviations->Col();
    if (col < kDeviationColumn || !(key.isDigit() || key == QLatin1Char('.'))) key = QChar();
  };
  // Every edit of a rate cell counts, Backspace and Delete included. An edit reaches the
  // cell when its editor closes, which may be after the current cell moved on (Enter), so
  // the edited row itself is recomputed then.
  connect(grdDeviations, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // Say row 1 shows a deviation of 1.1 and the user enters 1.25: the text differs from
    // shownTexts_[0][0], so it is remembered, the flag is set and row 1 is recomputed from column
    // 2. A manual rate in column 3 uses index 1 of the pair. The range tests come first because
    // they protect the index.
    const int row = item->row(), col = item->column();
    if (filling_ || row < 1 || row > int(classes_.size()) || col < kDeviationColumn) return;
    if (item->text() == shownTexts_[row - 1][col - kDeviationColumn]) return;  // flags, not text
    shownTexts_[row - 1][col - kDeviationColumn] = item->text();
    cellChanged_ = true;
    RecalcRow(col, row);
  });
  // The cell being left is recomputed, the very first selection too: only an edit sets the
  // cell-changed flag, so nothing typed before it is left unrecomputed.
  grdDeviations->OnSelectCell = [this](int col, int row, bool& canSelect) {
    RecalcRow(grdDeviations->Col(), grdDeviations->Row());
    canSelect = col == EditableColumn() && row > 0;
  };
  grdDeviations->OnExit = [this] { RecalcRow(grdDeviations->Col(), grdDeviations->Row()); };
  // Grey marks the cells that cannot be edited in the present mode, so the colours depend on the
  // radio buttons.
  grdDeviations->OnGetCellColor = [this](int row, int col, TGridDrawState, TCellAlignment&, bool&, QBrush& brush,
                                         QFont&, QColor&) {
    if (row > 0 && col != EditableColumn()) brush = QBrush(QColor(0xC0, 0xC0, 0xC0));
  };

  // One button's signal is enough: the two exclude each other, so each switch of mode toggles
  // optDeviation once.
  connect(optDeviation, &QRadioButton::toggled, this, [this] { GuardEvent([this] { modeChanged(); }); });
  connect(btnDeviateAll, &QPushButton::clicked, this, [this] { GuardEvent([this] { btnDeviateAllClick(); }); });
  connect(btnDone, &QPushButton::clicked, this, [this] { GuardEvent([this] { btnDoneClick(); }); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Enter applies the text as typed and reformats the box afterwards, so the rows get the decimals
  // that the two-place format would cut off.
  auto* enter = new TEnterFilter(txtDeviateAll, [this] {
    btnDeviateAllClick();
    txtDeviateAllExit();
  });
  enter->onExit = [this] { txtDeviateAllExit(); };
  txtDeviateAll->installEventFilter(enter);

  FillGrid();
  cellChanged_ = false;
  btnDeviateAll->setEnabled(true);
  txtDeviateAll->setEnabled(true);
}

namespace {
// The pointers are copied out of the active list, so classes activated later do not appear in an
// open dialog.
std::vector<TTessaronClass*> activeClassesOf(TTessaronQuote& quote) {
  std::vector<TTessaronClass*> classes;
  TActiveClassList& active = quote.GetActiveClasses();
  for (int i = 0; i < active.Count(); ++i) classes.push_back(active[i]);
  return classes;
}
}  // namespace

TfrmDeviate::TfrmDeviate(QWidget* owner, TTessaronQuote& quote) : TfrmDeviate(owner, activeClassesOf(quote)) {}

void TfrmDeviate::sizeFirstColumn() {
  // Column 0 takes what the other three leave.
  int others = 0;
  for (int col = 1; col < 4; ++col) others += grdDeviations->ColWidths(col);
  // For a grid 560 wide whose other columns take 240, column 0 gets 560 - 240 - 26 = 294. At 300
  // wide the result would be 34, so the minimum of 100 applies.
  grdDeviations->SetColWidths(0, std::max(100, grdDeviations->width() - others - 26));
}

bool TfrmDeviate::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grdDeviations && event->type() == QEvent::Resize) sizeFirstColumn();
  return QDialog::eventFilter(watched, event);
}

int TfrmDeviate::EditableColumn() const { return optRate->isChecked() ? kManualRateColumn : kDeviationColumn; }

// Rebuilds the rows from the classes, discarding what was typed. filling_ stays on throughout, so
// none of these writes counts as an edit.
void TfrmDeviate::FillGrid() {
  filling_ = true;
  grdDeviations->SetRowCount(int(classes_.size()) + 1);
  filledDeviations_.clear();
  filledRates_.clear();
  // Sized before the loop because setRateCells writes into the row's entry.
  shownTexts_.assign(classes_.size(), {});
  for (int i = 0; i < int(classes_.size()); ++i) {
    TTessaronClass* item = classes_[i];
    const int row = i + 1;
    grdDeviations->SetObjects(0, row, item);
    grdDeviations->SetCells(0, row, item->GetDisplayPhrase());
    grdDeviations->SetCells(1, row, PlainNumberText(item->StateRate));
    grdDeviations->SetCells(2, row, PlainNumberText(item->Deviation));
    // The text is read back from the grid, so that Done compares a cell with what the grid itself
    // returned when it was filled.
    filledDeviations_ << grdDeviations->Cells(2, row);
    RecalcRow(kDeviationColumn, row);
    grdDeviations->SetCells(3, row, PlainNumberText(item->CarrierRate));
    filledRates_ << grdDeviations->Cells(3, row);
    setRateCells(row, filledDeviations_.last(), filledRates_.last());
  }
  filling_ = false;
  // With no classes there is just the title row, and row 1 does not exist.
  if (!classes_.empty()) grdDeviations->MoveTo(EditableColumn(), 1);
}

// Does nothing without a pending edit, so callers may call it freely on leaving a cell, leaving
// the grid or pressing Done. The column says which of the two cells the user changed; the other is
// worked out from it and the state rate.
void TfrmDeviate::RecalcRow(int column, int row) {
  if (!cellChanged_ || column < kDeviationColumn || row < 1 || row > int(classes_.size())) return;
  // The old value is put back at the end instead of false, because FillGrid calls this while its
  // own filling_ must stay on.
  const bool filling = filling_;
  filling_ = true;
  // The leading :: picks the free function; without it the member of the same name would hide it.
  const TDeviationRowTexts texts =
      ::RecalcRow(column, grdDeviations->Cells(column, row), classes_[row - 1]->StateRate,
                  {grdDeviations->Cells(kDeviationColumn, row), grdDeviations->Cells(kManualRateColumn, row)});
  setRateCells(row, texts.Deviation, texts.ManualRate);
  filling_ = filling;
  // Cleared last, so one edit is computed once: when the cell's change has been handled, the
  // selection change that follows finds nothing to do.
  cellChanged_ = false;
}

// Writes both cells and records them in shownTexts_, so a later change signal that carries the
// same text is not taken for an edit.
void TfrmDeviate::setRateCells(int row, const QString& deviation, const QString& manualRate) {
  const bool filling = filling_;
  filling_ = true;
  grdDeviations->SetCells(kDeviationColumn, row, deviation);
  grdDeviations->SetCells(kManualRateColumn, row, manualRate);
  shownTexts_[row - 1] = {deviation, manualRate};
  filling_ = filling;
}

// The repaint is needed because the grey columns depend on the mode. The current row is kept, but
// raised to 1 if the title row or no row is current. The across-the-board controls work on
// deviations, so they are off in rate mode.
void TfrmDeviate::modeChanged() {
  grdDeviations->viewport()->update();
  const int row = std::max(1, grdDeviations->Row());
  if (int(classes_.size()) >= row) grdDeviations->MoveTo(EditableColumn(), row);
  const bool deviation = optDeviation->isChecked();
  btnDeviateAll->setEnabled(deviation);
  txtDeviateAll->setEnabled(deviation);
  if (isVisible()) grdDeviations->setFocus();
}

void TfrmDeviate::btnDeviateAllClick() {
  for (int row = 1; row <= int(classes_.size()); ++row) {
    setRateCells(row, txtDeviateAll->text().trimmed(), grdDeviations->Cells(kManualRateColumn, row));
    // setRateCells suppresses the change signal, so the flag is set by hand. It must be set again
    // for each row because RecalcRow clears it; set once before the loop, it would recompute row 1
    // alone.
    cellChanged_ = true;
    RecalcRow(kDeviationColumn, row);
  }
}

// Rewrites the box with two decimals: 0.956 becomes 0.96, and a text that is not a number becomes
// 0.00.
void TfrmDeviate::txtDeviateAllExit() {
  bool ok = false;
  const double value = txtDeviateAll->text().trimmed().toDouble(&ok);
  txtDeviateAll->setText(QString::number(ok ? value : 0.0, 'f', 2));
}

void TfrmDeviate::btnDoneClick() {
  // Takes in an edit still pending in the current cell before the cells are read.
  RecalcRow(grdDeviations->Col(), grdDeviations->Row());
  // Every row is checked before any class changes.
  const bool rateMode = optRate->isChecked();
  std::vector<double> deviations;
  for (int row = 1; row <= int(classes_.size()); ++row) {
    double value = 0, rate = 0;
    // The deviation must be readable in both modes because it is what gets stored. The manual rate
    // is checked in rate mode only, and its value is not used further: a typed rate reaches the
    // class through the deviation worked out from it.
    const bool valid =
        ReadDeviationCell(grdDeviations->Cells(kDeviationColumn, row), filledDeviations_[row - 1], value) &&
        (!rateMode || ReadDeviationCell(grdDeviations->Cells(kManualRateColumn, row), filledRates_[row - 1], rate));
    if (!valid) {
      ShowInformation(InvalidDeviationMessage(classes_[row - 1]->GetDisplayPhrase(), rateMode));
      grdDeviations->setFocus();
      // Stops at the first bad row and puts the cursor on its editable cell; the classes still
      // have their old deviations.
      grdDeviations->setCurrentCell(row, EditableColumn());
      return;
    }
    deviations.push_back(value);
  }
  // Reached only when no row failed, so there is exactly one deviation for each class, in the same
  // order.
  for (std::size_t i = 0; i < classes_.size(); ++i) classes_[i]->SetDeviation(deviations[i]);
  accept();
}
