#pragma once
// "Load Quotation": the stored customers, each opening onto its stored quotes. In load
// mode the agent picks a quote to reopen (or deletes quotes and customers); in assign
// mode ("Select Customer") the customer a new quote belongs to.
#include <QDialog>
#include <QIcon>
#include <functional>
#include <memory>
#include <unordered_map>

#include "rating/CustLOBInfo.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TTessaronCustDBO;

class TfrmLoadCust : public QDialog {
  Q_OBJECT

 public:
  TfrmLoadCust(QWidget* owner, TTessaronCustDBO& store, bool assignMode);
  ~TfrmLoadCust() override;

  // Whether a quote is open in a window: such a quote, or its customer, is not deleted.
  std::function<bool(qint32 quoteID)> IsQuoteOpen;
  // Off: an empty customer table is not told.
  bool ShowEmptyMessage = true;

  void FillTree();
  // Adds the customer's quote nodes, once.
  void ExpandCustomer(QTreeWidgetItem* customer);
  // OK in load mode: settles on a quote, or selects the customer's first and waits.
  void ResolveQuote();

  // After OK: the chosen quote (load mode; the tree keeps it, the opener copies it) and the
  // chosen customer's number (assign mode; 0 when none).
  const TCustLOBInfo* SelectedQuote() const;
  qint32 SelectedCustomer() const;
  // The quote a node stands for; null for a customer node.
  const TCustLOBInfo* QuoteOf(const QTreeWidgetItem* item) const;
  // The text the node's row shows at the tree's present width.
  QString ShownText(const QTreeWidgetItem* item) const;

  QLabel* lblInstruction;
  QTreeWidget* CustTree;
  QPushButton* btnOk;
  QPushButton* btnCancel;
  QPushButton* btnDelete;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void btnOkClick();
  void btnDeleteClick();
  QTreeWidgetItem* selectedItem() const;
  QTreeWidgetItem* customerOf(QTreeWidgetItem* item) const;
  void deleteQuote(QTreeWidgetItem* item);
  void deleteCustomer(QTreeWidgetItem* item);
  void clearQuotes();

  TTessaronCustDBO& store_;
  bool assignMode_;
  QIcon customerIcon_, quoteIcon_;
  bool shown_ = false;
  std::unordered_map<const QTreeWidgetItem*, std::unique_ptr<TCustLOBInfo>> quotes_;
};
