/*
 * Shows a table's rows in a multi-column list and reports which row the user picks. The
 * constructor measures the texts to size the columns, the list and the window, then preselects the
 * first row. Choose runs the dialog modally and reads ItemIndex afterwards; Select and a double
 * click both accept, and the current row is the answer.
 */
#include "web/webmacro/ui/frmTableSelect.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

#include "foundation/EventGuard.h"
#include "controls/ModalRunner.h"

TfrmTableSelect::TfrmTableSelect(const QStringList& headers, const QList<QStringList>& rows, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("frmTableSelect"));
  setWindowTitle(QStringLiteral("Select From List"));
  lstItems_ = new QTreeWidget(this);
  lstItems_->setObjectName(QStringLiteral("lstItems"));
  lstItems_->setRootIsDecorated(false);
  lstItems_->setColumnCount(static_cast<int>(headers.size()));
  lstItems_->setHeaderLabels(headers);
  const QFontMetrics metrics(lstItems_->font());
  QList<int> widths;
  for (const QString& header : headers) widths << metrics.horizontalAdvance(header) + 16;
  for (const QStringList& row : rows) {
    auto* item = new QTreeWidgetItem(lstItems_, row);
    Q_UNUSED(item);
    // The second bound skips cells beyond the last header, which have no column to widen.
    for (int c = 0; c < row.size() && c < widths.size(); ++c)
      widths[c] = std::max(widths[c], metrics.horizontalAdvance(row[c]) + 16);
  }
  int total = 0;
  for (int c = 0; c < widths.size(); ++c) {
    lstItems_->setColumnWidth(c, widths[c]);
    total += widths[c];
  }
  const int left = 8;
  // Columns totalling 400 give a window 444 wide with a list of 428, while a total of 100 gives
  // 144, which is raised to 300.
  const int width = std::max(2 * left + total + 28, 300);
  lstItems_->setGeometry(left, left, width - 2 * left, 425 - 50);
  btnSelect_ = new QPushButton(QStringLiteral("Select"), this);
  btnSelect_->setObjectName(QStringLiteral("btnSelect"));
  btnSelect_->setDefault(true);
  btnSelect_->setGeometry(width - 176, 425 - 34, 80, 26);
  btnCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel_->setObjectName(QStringLiteral("btnCancel"));
  btnCancel_->setGeometry(width - 88, 425 - 34, 80, 26);
  resize(width, 425);
  // With a current row from the start, Select works without a click; an empty table has none, so
  // ItemIndex gives -1 and Choose returns false even after Select.
  if (lstItems_->topLevelItemCount() > 0) lstItems_->setCurrentItem(lstItems_->topLevelItem(0));
  connect(btnSelect_, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(lstItems_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    GuardEvent([&] {
      lstItems_->setCurrentItem(item);
      accept();
    });
  });
}

int TfrmTableSelect::ItemIndex() const {
  return lstItems_->currentItem() ? lstItems_->indexOfTopLevelItem(lstItems_->currentItem()) : -1;
}

void TfrmTableSelect::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  GuardEvent([&] {
    raise();
    activateWindow();
  });
}

bool TfrmTableSelect::Choose(const QStringList& headers, const QList<QStringList>& rows, int& index) {
  TfrmTableSelect form(headers, rows);
  index = -1;
  if (kit::RunModal(form) != QDialog::Accepted) return false;
  index = form.ItemIndex();
  return index >= 0;
}
