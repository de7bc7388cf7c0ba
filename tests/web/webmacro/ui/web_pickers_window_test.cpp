/*
 * Drives the two picker dialogs as a user would and checks what the callers get back. The fixture
 * installs the real windows behind the global picker hook, and each test scripts the dialog's
 * answers before it makes the blocking call that opens it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

#include "../../../controls/WidgetTestApp.h"
#include "QStringPrinter.h"
#include "ModalScript.h"
#include "web/webmacro/WebPickers.h"
#include "web/webmacro/ui/WebPickerWindows.h"

namespace {

class InstalledPickers : public ::testing::Test {
 protected:
  // PickTableRow is a free function and reaches windows_ only through this registration; the
  // destructor clears it because windows_ dies with the fixture.
  InstalledPickers() { SetWebPickerWindows(&windows_); }
  ~InstalledPickers() override { SetWebPickerWindows(nullptr); }

  TWebPickerWindows windows_;
  ModalScript script_;
};

TEST_F(InstalledPickers, TableRowIsChosenInTheReportListWithItsColumns) {
  KIT_REQUIRE_WIDGETS();
  const QStringList rows{QStringLiteral("Code,Description"), QStringLiteral("8810,\"Clerical Office\""),
                         QStringLiteral("5403,Carpentry")};
  script_.answer(QStringLiteral("frmTableSelect"), [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Select From List"));
    auto* list = ModalScript::child<QTreeWidget>(d, QStringLiteral("lstItems"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Description"));
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));  // the first row is offered
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Clerical Office"));
    list->setCurrentItem(list->topLevelItem(1));
    ModalScript::clickButton(d, QStringLiteral("btnSelect"));
  });
  QString text;
  int index = 0;
  ASSERT_TRUE(PickTableRow(rows, false, false, text, index));
  // The index counts the header as row 0, so the second item in the list is rows[2], and the text
  // is that row's first column.
  EXPECT_EQ(index, 2);
  EXPECT_EQ(text, QStringLiteral("5403"));

  script_.click(QStringLiteral("frmTableSelect"), QStringLiteral("btnCancel"));
  EXPECT_FALSE(PickTableRow(rows, false, true, text, index));
  // Cancelling overwrites the 2 left by the first pick.
  EXPECT_EQ(index, -1);
}

TEST_F(InstalledPickers, SelectListShowsTheValueAndDoneNeedsAChoice) {
  KIT_REQUIRE_WIDGETS();
  const QStringList options{QStringLiteral("500"), QStringLiteral("1,000")};
  // Both answers serve the single call below: the first leaves the dialog open, the second
  // finishes it.
  script_.answer(QStringLiteral("frmSelectList"), [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("List Options"));
    EXPECT_EQ(ModalScript::child<QLabel>(d, QStringLiteral("lblValue"))->text(), QStringLiteral(" 2,000"));
    ModalScript::clickButton(d, QStringLiteral("btnSend"));  // nothing chosen: stays open
  });
  script_.answer(QStringLiteral("frmSelectList"), [](QDialog& d) {
    ModalScript::child<QListWidget>(d, QStringLiteral("List"))->setCurrentRow(1);
    ModalScript::clickButton(d, QStringLiteral("btnSend"));
  });
  int index = -1;
  ASSERT_TRUE(windows_.ChooseSelectOption(QStringLiteral("2,000"), options, index));
  // There is no header here, so the index is the plain zero-based position in options.
  EXPECT_EQ(index, 1);

  script_.click(QStringLiteral("frmSelectList"), QStringLiteral("btnCancel"));
  EXPECT_FALSE(windows_.ChooseSelectOption(QStringLiteral("2,000"), options, index));
  EXPECT_EQ(index, -1);
}

}  // namespace
