// The options dialog for a form saved before: its texts, its default and each choice.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "WidgetApp.h"
#include "rating/ui/AcordOptions.h"

// Gives every case a fresh dialog, checks its question and preselected button, clicks the case's
// radio button if it names one, then clicks Done or Cancel and compares Choice().
TEST(AcordOptions, TextsDefaultAndChoices) {
  ratingUiApp();
  struct Case {
    QRadioButton* TfrmAcordOptions::*button;
    bool done;
    TAcordDataChoice choice;
  } cases[] = {{nullptr, true, TAcordDataChoice::SavedAndNew},
               {&TfrmAcordOptions::rbSaved, true, TAcordDataChoice::ShowSaved},
               {&TfrmAcordOptions::rbNew, true, TAcordDataChoice::NewOnly},
               {&TfrmAcordOptions::rbSaved, false, TAcordDataChoice::Cancelled}};
  for (const Case& c : cases) {
    TfrmAcordOptions dialog;
    EXPECT_EQ(dialog.lblQuestion->text(),
              QStringLiteral("A form already exists for this customer/vehicle/policy.  Please choose from the below options"));
    EXPECT_TRUE(dialog.rbSavedAndNew->isChecked());
    dialog.show();
    // The null row clicks no radio button, so Done must return the preselected SavedAndNew. The
    // last row picks rbSaved first, so Cancel has to override it.
    if (c.button) (dialog.*c.button)->click();
    (c.done ? dialog.btnDone : dialog.btnCancel)->click();
    EXPECT_EQ(dialog.Choice(), c.choice);
  }
}
