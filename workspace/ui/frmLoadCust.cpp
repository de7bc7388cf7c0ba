/*
 * Lists the stored customers in a tree and lets the agent load or delete a quote, or pick a
 * customer in assign mode. FillTree adds just the customer rows; ExpandCustomer reads a customer's
 * quotes when its folder opens or when OK needs them. quotes_ owns the quote records and is keyed
 * by tree node, so nodes and map entries must be added and removed together. Deletion goes to the
 * store first and then to the tree. After OK the opener reads SelectedQuote or SelectedCustomer
 * while the dialog still exists.
 */
#include "workspace/ui/frmLoadCust.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QStyledItemDelegate>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/EventGuard.h"
#include "foundation/Interaction.h"
#include "foundation/MessageBoxes.h"
#include "rating/TessaronCustDBO.h"
#include "workspace/CustomerTree.h"
#include "workspace/DialogParts.h"

namespace {
// The customer number is stored on the customer row under this role; a quote row has its record in
// quotes_ instead.
constexpr int kCustNumRole = Qt::UserRole;

// The room a row's text has: its text rectangle less the margins the style draws it in.
int TextRoom(const QStyleOptionViewItem& option) {
  // With a text rectangle of 200 pixels and a focus margin of 2, the margin is 3 on each side and
  // 194 pixels are left for the text.
  const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
  return style->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget).width() - 2 * margin;
}

// A quote row too narrow for its text shortens the address and keeps the dates.
class TQuoteNodeDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The option as the row is drawn with it, its text as shown.
  QStyleOptionViewItem Shown(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Works on a copy, since initStyleOption fills in the text, font and icon that the width
    // calculation needs. Rows without a parent are customers and keep their text unshortened.
    QStyleOptionViewItem shown(option);
    initStyleOption(&shown, index);
    if (index.parent().isValid()) shown.text = QuoteNodeShown(shown.text, QFontMetrics(shown.font), TextRoom(shown));
    return shown;
  }
  // Draws through the style directly: the base class's paint would initialise the option from the
  // index again and bring back the full text.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QStyleOptionViewItem shown = Shown(option, index);
    const QWidget* widget = option.widget;
    (widget ? widget->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &shown, painter, widget);
  }
};

// The hourglass while the tables are read, whatever happens.
class THourglass {
 public:
  // Remembers the cursor found at construction and puts that one back, so an hourglass already set
  // by a caller survives this one.
  THourglass() : previous_(Interaction().ScreenCursor()) { Interaction().SetScreenCursor(TScreenCursor::crHourGlass); }
  ~THourglass() { Interaction().SetScreenCursor(previous_); }

 private:
  TScreenCursor previous_;
};
}  // namespace

TfrmLoadCust::TfrmLoadCust(QWidget* owner, TTessaronCustDBO& store, bool assignMode)
    : QDialog(owner), store_(store), assignMode_(assignMode) {
  setObjectName(QStringLiteral("frmLoadCust"));
  setWindowTitle(QStringLiteral("Load Quotation"));
  lblInstruction = new QLabel(QStringLiteral("Open the folder for the client and choose the quote you wish to load:"), this);
  lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
  CustTree = new QTreeWidget(this);
  CustTree->setObjectName(QStringLiteral("CustTree"));
  CustTree->setHeaderHidden(true);
  CustTree->setIndentation(19);
  CustTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // In assign mode the customers are a flat list: neither a double click nor an arrow opens them,
  // and so their quotes are not read by expanding.
  CustTree->setExpandsOnDoubleClick(!assignMode);
  CustTree->setItemsExpandable(!assignMode);
  CustTree->setRootIsDecorated(!assignMode);
  // ShownText casts the tree's delegate to this class, so a different delegate here requires a
  // change there too.
  CustTree->setItemDelegate(new TQuoteNodeDelegate(CustTree));
  // A folder for a customer, a page for a quote (selected or not).
  customerIcon_ = style()->standardIcon(QStyle::SP_DirIcon);
  quoteIcon_ = style()->standardIcon(QStyle::SP_FileIcon);
  btnOk = NamedButton(this, QStringLiteral("OK"), "btnOk");
  btnOk->setDefault(true);
  btnCancel = NamedButton(this, QStringLiteral("Cancel"), "btnCancel");
  btnDelete = NamedButton(this, QStringLiteral("&Delete"), "btnDelete");
  btnDelete->setToolTip(QStringLiteral("Delete highlighted quote from database."));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblInstruction);
  layout->addWidget(CustTree);
  layout->addLayout(ButtonRow({btnOk, btnCancel}, btnDelete));
  resize(520, 420);

  connect(btnOk, &QPushButton::clicked, this, [this] { GuardEvent([this] { btnOkClick(); }); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnDelete, &QPushButton::clicked, this, [this] { GuardEvent([this] { btnDeleteClick(); }); });
  // Quotes are read on first opening, which spares reading those of every customer when the dialog
  // appears.
  connect(CustTree, &QTreeWidget::itemExpanded, this,
          [this](QTreeWidgetItem* item) { GuardEvent([&] { ExpandCustomer(item); }); });
  connect(CustTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    // A customer's double click in load mode opens or closes it; a quote's loads it.
    if (!assignMode_ && !item->parent()) return;
    GuardEvent([this] { btnOkClick(); });
  });
}

TfrmLoadCust::~TfrmLoadCust() = default;

// Reading waits for the first show, so the opener can set ShowEmptyMessage and IsQuoteOpen after
// construction. Showing the dialog again does not refill the tree.
void TfrmLoadCust::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_) return;
  shown_ = true;
  if (assignMode_) {
    lblInstruction->setText(QStringLiteral("Choose the Customer this new quote is for:"));
    setWindowTitle(QStringLiteral("Select Customer"));
    btnDelete->setEnabled(false);
  }
  GuardEvent([this] { FillTree(); });
}

// The map's keys are node addresses, so it is emptied along with the tree; a key left behind would
// point at a freed node.
void TfrmLoadCust::clearQuotes() {
  quotes_.clear();
  CustTree->clear();
}

// Rebuilds the tree from the store. Selection, opened folders and pointers obtained from QuoteOf
// do not survive it.
void TfrmLoadCust::FillTree() {
  clearQuotes();
  std::vector<TCustomerTreeEntry> customers;
  {
    // The inner block ends the hourglass before a message box can open below.
    THourglass hourglass;
    customers = LoadSortedCustomers(store_);
  }
  // A damaged table lists only what it still holds, and a row whose quote (or customer)
  // number cannot be read is in no list: the agent is told what is missing.
  const QStringList damaged = store_.DamagedTables() + store_.RowsOfNoQuote();
  if (!damaged.isEmpty())
    ShowMessageBox(QStringLiteral("Some customers or quotes may be missing from this list:\r\n\r\n") +
                       damaged.join(QStringLiteral("\r\n\r\n")),
                   TMsgDlgType::mtWarning);
  if (customers.empty()) {
    if (ShowEmptyMessage) ShowInformation(QStringLiteral("There are no Customers in the database."));
    return;
  }
  QList<QTreeWidgetItem*> items;
  items.reserve(int(customers.size()));
  for (const auto& customer : customers) {
    auto* item = new QTreeWidgetItem(QStringList(customer.Name));
    item->setIcon(0, customerIcon_);
    item->setData(0, kCustNumRole, customer.CustNum);
    // The quotes are not loaded yet, so the arrow is forced on; without it a childless row could
    // not be opened by mouse.
    item->setChildIndicatorPolicy(assignMode_ ? QTreeWidgetItem::DontShowIndicator
                                              : QTreeWidgetItem::ShowIndicator);
    items << item;
  }
  CustTree->addTopLevelItems(items);
}

// Does nothing for null, for a quote row or for a customer whose quotes are already there. A
// customer without quotes still has no children afterwards, so the store is asked again next time.
void TfrmLoadCust::ExpandCustomer(QTreeWidgetItem* customer) {
  if (!customer || customer->parent() || customer->childCount() > 0) return;
  auto quotes = LoadCustomerQuotes(store_, customer->data(0, kCustNumRole).toInt());
  for (auto& quote : quotes) {
    auto* node = new QTreeWidgetItem(customer, QStringList(QuoteNodeText(*quote)));
    // The full text, because the delegate may shorten what the row shows.
    node->setToolTip(0, node->text(0));
    node->setIcon(0, quoteIcon_);
    quotes_[node] = std::move(quote);
  }
  // With the quotes read, the arrow can follow the facts: it disappears for a customer that turned
  // out to have none.
  customer->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// The record belongs to quotes_, so the pointer is good until that quote is deleted or the tree
// refilled.
const TCustLOBInfo* TfrmLoadCust::QuoteOf(const QTreeWidgetItem* item) const {
  const auto it = quotes_.find(item);
  return it == quotes_.end() ? nullptr : it->second.get();
}

// Builds the option the way the tree would for this row and passes it to the delegate's Shown, so
// the result follows the same shortening as the painting.
QString TfrmLoadCust::ShownText(const QTreeWidgetItem* item) const {
  QStyleOptionViewItem option;
  option.initFrom(CustTree->viewport());
  option.widget = CustTree;
  option.rect = CustTree->visualItemRect(item);
  const int icon = CustTree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, CustTree);
  // The icon takes part of the row's width, so its size must be set for the room left to the text
  // to be right. The style's small icon size stands in when the tree has none.
  option.decorationSize = CustTree->iconSize().isValid() ? CustTree->iconSize() : QSize(icon, icon);
  const QModelIndex index = CustTree->indexFromItem(item);
  return static_cast<const TQuoteNodeDelegate*>(CustTree->itemDelegate())->Shown(option, index).text;
}

const TCustLOBInfo* TfrmLoadCust::SelectedQuote() const { return QuoteOf(selectedItem()); }

// A selected quote row counts for its customer as well.
qint32 TfrmLoadCust::SelectedCustomer() const {
  QTreeWidgetItem* customer = customerOf(selectedItem());
  return customer ? customer->data(0, kCustNumRole).toInt() : 0;
}

QTreeWidgetItem* TfrmLoadCust::selectedItem() const {
  // The current item without a selection (focus alone) is no choice.
  const QList<QTreeWidgetItem*> selected = CustTree->selectedItems();
  return selected.isEmpty() ? nullptr : selected.first();
}

QTreeWidgetItem* TfrmLoadCust::customerOf(QTreeWidgetItem* item) const {
  return item && item->parent() ? item->parent() : item;
}

// Assign mode needs a selection and tells the agent so; load mode without a selection simply stays
// open.
void TfrmLoadCust::btnOkClick() {
  QTreeWidgetItem* selected = selectedItem();
  if (assignMode_) {
    if (!selected) {
      ShowInformation(QStringLiteral("You must choose a customer to assign this quote to or hit Cancel"));
      return;
    }
    accept();
    return;
  }
  if (selected) ResolveQuote();
}

// The quotes are loaded before they are counted, since a folder not yet opened has no children.
// The global ResolveQuote decides from whether a quote was selected and how many there are; a
// negative SelectQuote leaves the selection alone, and without Close the dialog waits for another
// OK.
void TfrmLoadCust::ResolveQuote() {
  QTreeWidgetItem* selected = selectedItem();
  QTreeWidgetItem* customer = customerOf(selected);
  if (!customer) return;
  ExpandCustomer(customer);
  customer->setExpanded(true);
  const TQuoteResolution resolution = ::ResolveQuote(selected != customer, customer->childCount());
  if (resolution.SelectQuote >= 0) CustTree->setCurrentItem(customer->child(resolution.SelectQuote));
  if (resolution.Close) accept();
}

void TfrmLoadCust::btnDeleteClick() {
  QTreeWidgetItem* selected = selectedItem();
  if (!selected) {
    ShowInformation(QStringLiteral("You have not selected a client to delete"));
    return;
  }
  if (selected->parent()) deleteQuote(selected);
  else deleteCustomer(selected);
}

void TfrmLoadCust::deleteQuote(QTreeWidgetItem* item) {
  // Child nodes are made only in ExpandCustomer, which registers each in quotes_, so the lookup
  // finds a record.
  const qint32 quoteID = QuoteOf(item)->QuoteID();
  // Its window would save it back into the deleted rows.
  if (IsQuoteOpen && IsQuoteOpen(quoteID)) {
    ShowInformation(QStringLiteral("This quote is open.  Close its window before deleting it."));
    return;
  }
  if (!ConfirmYesNo(QStringLiteral("Are you sure you wish to delete this quote?"))) return;
  // The store goes first, so an exception there leaves the row in place. The map entry is erased
  // while the node still exists, and deleting the node takes it out of the tree.
  store_.DeleteQuote(quoteID);
  quotes_.erase(item);
  delete item;
}

void TfrmLoadCust::deleteCustomer(QTreeWidgetItem* item) {
  const qint32 custNum = item->data(0, kCustNumRole).toInt();
  if (IsQuoteOpen) {
    // Asks the store rather than the tree, because an unopened folder has no quote nodes to check.
    // One open quote is enough to keep the customer.
    for (const auto& quote : store_.LoadQuoteRecords(custNum)) {
      if (IsQuoteOpen(quote->QuoteID())) {
        ShowInformation(QStringLiteral("A quote of this client is open.  Close its window before deleting the client."));
        return;
      }
    }
  }
  if (!ConfirmYesNo(QStringLiteral("Deleting this client will remove all related quotes.  Do you wish to continue?")))
    return;
  store_.DeleteCustomer(custNum);
  FillTree();
}
