#pragma once
// "Customer/Quote Information": the customer's general details and the quote's own
// description and address, with the option to copy the customer's details into the
// quote's and to take an existing customer instead of typing one. Filled and read back
// by its opener.
#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TDateEdit;
class TTessaronCustDBO;

class TfrmCustInfo : public QDialog {
  Q_OBJECT

 public:
  // store: where "&Select a Current Customer" chooses from; reloadCustomer: makes the
  // chosen customer (by number) the quote's.
  TfrmCustInfo(QWidget* owner, TTessaronCustDBO& store, std::function<void(qint32 custNum)> reloadCustomer);

  // The contact, address and work phone are compulsory.
  bool RequireDetails = false;
  // As the tree window's: quotes open in windows are not deleted from it.
  std::function<bool(qint32 quoteID)> IsQuoteOpen;
  // After Done: the texts holding characters the tables cannot hold that the agent, asked,
  // kept; they are to be stored as the tables hold them.
  QStringList KeptTexts;

  QLineEdit *txtCompany, *txtFirst, *txtLast, *txtStreet, *txtCity, *txtState, *txtZip;
  QLineEdit *txtWork, *txtHome, *txtFax;
  QPushButton* btnSelectCustomer;
  QCheckBox* chkSame;
  QLineEdit *txtLOBDescription, *txtLOBStreet, *txtLOBCity, *txtLOBState, *txtLOBZip;
  TDateEdit *txtEffective, *txtExpiration;
  QPushButton *btnDone, *btnCancel;

 private:
  void copyCustomerFields();
  void btnDoneClick();
  void btnSelectCustomerClick();

  TTessaronCustDBO& store_;
  std::function<void(qint32)> reloadCustomer_;
};
