#pragma once
// Load Quotation as the agent answers it: the list's only customer, its first quote, OK.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTreeWidget>

#include "ModalScript.h"
#include "workspace/ui/frmLoadCust.h"

inline void ChooseTheFirstQuote(QDialog& d, const QString& company) {
  auto& tree = static_cast<TfrmLoadCust&>(d);
  ASSERT_EQ(tree.CustTree->topLevelItemCount(), 1);
  QTreeWidgetItem* customer = tree.CustTree->topLevelItem(0);
  EXPECT_EQ(customer->text(0), company);
  tree.ExpandCustomer(customer);
  ASSERT_GE(customer->childCount(), 1);
  tree.CustTree->setCurrentItem(customer->child(0));
  ModalScript::clickButton(d, QStringLiteral("btnOk"));
}
