#pragma once
// The answer to the effective-date dialog that types a date that cannot be and clicks Ok
// with the mouse: the date's own check keeps the dialog open with the focus in the date,
// and the click presses nothing. Then it cancels.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QTest>

#include "controls/DateEdit.h"
#include "workspace/ui/frmEffectiveDate.h"

inline void ClickOkAfterAWrongDate(QDialog& d) {
  auto& form = static_cast<TfrmEffectiveDate&>(d);
  form.txtDate->setFocus(Qt::TabFocusReason);
  form.txtDate->setText(QStringLiteral("13/45/1234"));
  QTest::mouseClick(form.btnOK, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_TRUE(d.isVisible()) << "OK acted";
  EXPECT_TRUE(form.txtDate->hasFocus());
  form.reject();
}
