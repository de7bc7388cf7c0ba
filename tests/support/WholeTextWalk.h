#pragma once
// Walks a quote window for texts cut short: the window itself, its input and class-list
// layout, and each dialog its buttons open, answered through the test's modal script.
#include <gtest/gtest.h>

#include <QLayout>
#include <QScrollArea>
#include <QTreeWidget>

#include "ModalScript.h"
#include "WholeText.h"
#include "controls/ListViewSorted.h"
#include "workspace/ui/ClassList.h"
#include "workspace/ui/frmTessaronDetail.h"

namespace whole_text {

class Walk {
 public:
  explicit Walk(ModalScript& modals) : modals_(modals) {}

  // Answers the next showing of the dialog: its cut texts are kept, then it is cancelled.
  void inspect(const QString& dialog) {
    modals_.answer(dialog, [this](QDialog& d) {
      if (d.layout()) d.layout()->activate();
      cut << cutTexts(d);
      d.reject();
    });
  }

  void quoteWindow(TfrmTessaronDetail& w, bool withPrint) {
    cut << cutTexts(w);
    // The inputs take the height they need; the class list takes the rest of the window.
    auto* inputs = qobject_cast<QScrollArea*>(w.pnlAdjustment->parentWidget()->parentWidget());
    ASSERT_NE(inputs, nullptr);
    EXPECT_LE(inputs->height(), w.pnlAdjustment->minimumHeight() + 20);
    EXPECT_GE(inputs->height(), w.pnlAdjustment->minimumHeight());
    EXPECT_GT(w.lstClasses->height(), w.height() / 3);

    inspect(QStringLiteral("frmEffectiveDate"));
    w.btnChangeDate->click();
    modals_.answer(QStringLiteral("frmClassList"), [this](QDialog& d) {
      d.layout()->activate();
      cut << cutTexts(d);
      // Each list shows a good number of rows, not a handful.
      auto& classes = static_cast<TfrmClassList&>(d);
      for (QTreeWidget* list : {static_cast<QTreeWidget*>(classes.lstAvailable), static_cast<QTreeWidget*>(classes.lstActive)}) {
        ASSERT_GT(list->topLevelItemCount(), 0) << list->objectName().toStdString();
        const int rowHeight = list->visualItemRect(list->topLevelItem(0)).height();
        EXPECT_GE(list->viewport()->height() / rowHeight, 8) << list->objectName().toStdString();
      }
      d.reject();
    });
    w.btnAdd->click();
    inspect(QStringLiteral("frmCustInfo"));
    w.btnCustomer->click();
    inspect(QStringLiteral("frmPremiumDetail"));
    w.btnViewDetail->click();
    // The class information of the class with the longest title, its title whole.
    if (w.lstClasses->topLevelItemCount() > 0) {
      QTreeWidgetItem* longest = w.lstClasses->topLevelItem(0);
      for (int i = 1; i < w.lstClasses->topLevelItemCount(); ++i)
        if (w.lstClasses->topLevelItem(i)->text(0).size() > longest->text(0).size()) longest = w.lstClasses->topLevelItem(i);
      w.lstClasses->setCurrentItem(longest);
      inspect(QStringLiteral("frmClassInfo"));
      w.mnuClassInfo->trigger();
    }
    if (withPrint) {
      inspect(QStringLiteral("frmPrintType"));
      w.btnPrint->click();
    }
    if (w.btnDeviate->isVisible()) {
      inspect(QStringLiteral("frmDeviate"));
      w.btnDeviate->click();
    }
    if (w.btnDownPay->isVisible()) {
      inspect(QStringLiteral("frmDownPay"));
      w.btnDownPay->click();
    }
  }

  QStringList cut;

 private:
  ModalScript& modals_;
};

}  // namespace whole_text
