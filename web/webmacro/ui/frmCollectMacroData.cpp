/*
 * Asks the user, before a script runs, for the values the data-in list lacks, and hands them back
 * as NAME=value lines. CollectMacroData runs the dialog modally; its first showing starts a timer,
 * and the timeout looks up the missing variables and builds a row for each distinct ID. names_ and
 * rows_ grow together there, one entry per row. Done writes the entered texts into names_, which
 * is copied out after OK. Remember and Load move texts between the rows and a file without
 * touching names_, so loaded values count only once Done reads them.
 */
#include "web/webmacro/ui/frmCollectMacroData.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <algorithm>

#include "foundation/EventGuard.h"
#include "controls/ModalRunner.h"
#include "foundation/FileUtils.h"
#include "foundation/MessageBoxes.h"
#include "foundation/NameValueLines.h"
#include "platform/Paths.h"
#include "web/webmacro/ui/MacroDataRows.h"

namespace {

// Height of the scroll area and least height of the panel inside it; at 26 pixels a row, ten rows
// fill it. The buttons sit below, from 268 to 294 in a window 300 high.
constexpr int kPanelHeight = 260;

QPushButton* collectButton(QWidget* parent, const QString& text, const QString& name, int left) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setGeometry(left, kPanelHeight + 8, 80, 26);
  return button;
}

// The file Remember writes or Load reads, chosen in the user's documents folder; "" when cancelled.
QString chooseValuesFile(QWidget* parent, const QString& name, bool save) {
  QFileDialog dialog(parent);
  dialog.setObjectName(name);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDirectory(GetMyDocumentsPath());
  if (kit::RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace

// macro and dataIn are kept as references and first read when the rows are built, so both must
// outlive the dialog.
TfrmCollectMacroData::TfrmCollectMacroData(TMacro& macro, QStringList& dataIn, bool showAll, QWidget* parent)
    : QDialog(parent), macro_(macro), dataIn_(dataIn), showAll_(showAll) {
  setObjectName(QStringLiteral("frmCollectMacroData"));
  setWindowTitle(QStringLiteral("Required Information"));
  ControlPanel_ = new QScrollArea(this);
  ControlPanel_->setObjectName(QStringLiteral("ControlPanel"));
  ControlPanel_->setFrameShape(QFrame::NoFrame);
  ControlPanel_->setGeometry(0, 0, 395, kPanelHeight);
  // Made without a parent because setWidget hands it to the scroll area, which then owns and
  // deletes it.
  panel_ = new QWidget;
  panel_->resize(395 - 4, kPanelHeight);
  ControlPanel_->setWidget(panel_);
  lblSearching_ = new QLabel(QStringLiteral("Searching for Missing Required Information..."), panel_);
  lblSearching_->setObjectName(QStringLiteral("lblSearching"));
  lblSearching_->setGeometry(8, 8, 360, 16);
  auto* btnLoad = collectButton(this, QStringLiteral("Load"), QStringLiteral("btnLoad"), 8);
  auto* btnRemember = collectButton(this, QStringLiteral("Remember"), QStringLiteral("btnRemember"), 94);
  auto* btnDone = collectButton(this, QStringLiteral("&Done"), QStringLiteral("btnDone"), 221);
  auto* btnCancel = collectButton(this, QStringLiteral("Cancel"), QStringLiteral("btnCancel"), 307);
  setFixedSize(395, 300);
  Timer_ = new QTimer(this);
  Timer_->setInterval(1500);
  Timer_->setSingleShot(true);
  connect(Timer_, &QTimer::timeout, this, [this] { GuardEvent([&] { BuildRows(); }); });
  connect(btnDone, &QPushButton::clicked, this, [this] { GuardEvent([&] { btnDoneClick(); }); });
  connect(btnRemember, &QPushButton::clicked, this, [this] { GuardEvent([&] { btnRememberClick(); }); });
  connect(btnLoad, &QPushButton::clicked, this, [this] { GuardEvent([&] { btnLoadClick(); }); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmCollectMacroData::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog hidden and shown again gets another show event; the flag keeps the search from
  // starting a second time.
  if (activated_) return;
  activated_ = true;
  Timer_->start();
}

void TfrmCollectMacroData::BuildRows() {
  // Cancels the pending timeout when BuildRows is called directly before it fires.
  Timer_->stop();
  const int width = panel_->width();
  const int left = CollectInputLeft(width);
  QWidget* firstEdit = nullptr;
  for (const TExternalData& data : MissingDataRows(macro_, dataIn_, showAll_)) {
    // names_ holds the IDs that already have a row, so a repeated ID is skipped and its first
    // description and options stand.
    if (TNameValueLines(names_).Contains(data.ExternalDataID)) continue;
    names_ << data.ExternalDataID + QStringLiteral("= ");
    // names_ already counts this row, hence the minus one: for the third row the size is 3 and top
    // is 52.
    const int top = (int(names_.size()) - 1) * 26;
    auto* label = new QLabel(data.Description, panel_);
    label->setGeometry(3, top + 2, left - 6, 18);
    auto* line = new QFrame(panel_);
    line->setGeometry(0, top + 22, width - 26, 1);
    line->setStyleSheet(QStringLiteral("background: #C0C0C0;"));
    QWidget* control = nullptr;
    if (!data.Options.isEmpty()) {
      auto* combo = new QComboBox(panel_);
      combo->addItems(CollectOptions(data.Options));
      control = combo;
    } else {
      auto* edit = new QLineEdit(panel_);
      if (data.Password) edit->setEchoMode(QLineEdit::Password);
      edit->setProperty("tag", int(rows_.size()));
      control = edit;
      if (!firstEdit) firstEdit = edit;
    }
    control->setObjectName(data.ExternalDataID);
    control->setGeometry(left, top, width - left - 26, 20);
    // Widgets added to a parent that is already visible stay hidden until shown explicitly.
    control->show();
    label->show();
    line->show();
    rows_.push_back({data.ExternalDataID, control, data.Password});
  }
  // With nothing to ask, the dialog closes itself with OK, and CollectMacroData returns true with
  // an empty list.
  if (rows_.isEmpty()) {
    accept();
    return;
  }
  lblSearching_->hide();
  // Twelve rows need 312 pixels, so the panel outgrows its 260-pixel view and scrolls; with ten or
  // fewer it stays at 260.
  panel_->resize(width, std::max(kPanelHeight, int(rows_.size()) * 26));
  if (firstEdit) firstEdit->setFocus();
}

// The cast relies on BuildRows making only combo boxes and line edits; a third kind of control
// needs its own branch here and in SetRowText.
QString TfrmCollectMacroData::RowText(const Row& row) const {
  if (auto* combo = qobject_cast<QComboBox*>(row.control)) return combo->currentText();
  return static_cast<QLineEdit*>(row.control)->text();
}

void TfrmCollectMacroData::SetRowText(const Row& row, const QString& text) {
  // A text that is not among the options gives index -1, which leaves the combo box with nothing
  // selected.
  if (auto* combo = qobject_cast<QComboBox*>(row.control))
    combo->setCurrentIndex(combo->findText(text));
  else
    static_cast<QLineEdit*>(row.control)->setText(text);
}

// Stores each non-blank text, trimmed, and asks about blanks once at most. With rows A=1, B and C
// blank, D=4, the question comes at B; Yes passes over C silently and still stores D, while No
// keeps the dialog open with the focus in B.
void TfrmCollectMacroData::btnDoneClick() {
  TNameValueLines names(names_);
  bool asked = false;
  for (const Row& row : rows_) {
    const QString text = RowText(row).trimmed();
    if (!text.isEmpty()) {
      names.SetValue(row.name, text);
      continue;
    }
    if (asked) continue;
    if (!ConfirmYesNo(QStringLiteral("You will be prompted to enter any missing data while the script runs.  It is "
                                     "suggested that you do it here for convenience.\n\nContinue anyway?"))) {
      row.control->setFocus();
      return;
    }
    asked = true;
  }
  accept();
}

void TfrmCollectMacroData::btnRememberClick() {
  const QString path = chooseValuesFile(this, QStringLiteral("SaveDialog1"), true);
  if (path.isEmpty()) return;
  QStringList lines;
  // A password row is written as its name with nothing after the equals sign, so the typed
  // password stays out of the file.
  for (const Row& row : rows_) lines << row.name + QLatin1Char('=') + (row.password ? QString() : RowText(row));
  if (!TNameValueLines(lines).SaveToFile(path))
    ShowError(QStringLiteral("The file %1 could not be written.").arg(platform::shownPath(path)));
}

void TfrmCollectMacroData::btnLoadClick() {
  const QString path = chooseValuesFile(this, QStringLiteral("OpenDialog1"), false);
  if (path.isEmpty()) return;
  QStringList lines;
  if (!TNameValueLines(lines).LoadFromFile(path)) {
    ShowError(QStringLiteral("The file %1 could not be read.").arg(platform::shownPath(path)));
    return;
  }
  // Rows the file does not name keep their text, and names in the file that have no row are
  // ignored.
  const TNameValueLines values(lines);
  for (const Row& row : rows_)
    if (values.Contains(row.name)) SetRowText(row, values.Value(row.name));
}

// collected is cleared first so that a cancel leaves no earlier values in it. It must not be the
// same list as dataIn, which the form reads afterwards through its reference.
bool CollectMacroData(TMacro& macro, QStringList& dataIn, bool showAll, QStringList& collected) {
  collected.clear();
  TfrmCollectMacroData form(macro, dataIn, showAll);
  if (kit::RunModal(form) != QDialog::Accepted) return false;
  collected = form.NameList();
  return true;
}
