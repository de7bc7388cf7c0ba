/*
 * Asks for the parent class and the name of a user-defined class. The parent list carries class
 * pointers behind its lines, so the choice survives a refill with other texts. Done checks the
 * title and only then fills Parent and Title, which the caller reads after an accepted dialog. The
 * classes are held by reference and must outlive the window, as each refill reads them again.
 */
#include "workspace/ui/SubClass.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "foundation/EventGuard.h"
#include "rating/TessaronQuote.h"
#include "workspace/ClassEntryRules.h"
#include "workspace/DialogParts.h"
#include "workspace/StoredTextCheck.h"

TfrmSubClass::TfrmSubClass(QWidget* owner, const QString& title, TTessaronClass* selected, const TClassList& classes,
                           TCBTable* userClasses)
    : QDialog(owner), classes_(classes) {
  setObjectName(QStringLiteral("frmSubClass"));
  setWindowTitle(QStringLiteral("Sub Class Information"));
  auto* note = new QLabel(
      QStringLiteral("Choose the Classification from the list that you want to create a 'sub class' for.  All of the "
                     "information from the parent class such as rate, min premium, loss constant, etc will be used by "
                     "the new sub class"),
      this);
  note->setWordWrap(true);
  lstClasses = new QComboBox(this);
  lstClasses->setObjectName(QStringLiteral("lstClasses"));
  txtTitle = new QLineEdit(this);
  txtTitle->setObjectName(QStringLiteral("txtTitle"));
  // The table keeps the title with the "*" that marks a user class.
  BindToStoredWidth(*txtTitle, {{userClasses, QStringLiteral("Phrase")}}, 1);
  chkShowCode = new QCheckBox(QStringLiteral("Show Classification Code with Description"), this);
  chkShowCode->setObjectName(QStringLiteral("chkShowCode"));
  chkShowCode->setChecked(true);
  btnDone = FocusOnlyButton(this, QStringLiteral("&Done"), "btnDone");
  btnCancel = FocusOnlyButton(this, QStringLiteral("&Cancel"), "btnCancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addWidget(new QLabel(QStringLiteral("Parent Classification"), this));
  layout->addWidget(lstClasses);
  layout->addWidget(chkShowCode);
  layout->addWidget(new QLabel(QStringLiteral("Sub Class Name"), this));
  layout->addWidget(txtTitle);
  layout->addLayout(ButtonRow({btnDone, btnCancel}));
  connect(chkShowCode, &QCheckBox::clicked, this, [this] { GuardEvent([this] { FillClassList(); }); });
  connect(btnDone, &QPushButton::clicked, this, [this] { GuardEvent([this] { btnDoneClick(); }); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  // The list must be filled before a selected class can be looked up in it by its pointer.
  FillClassList();
  if (selected) {
    lstClasses->setCurrentIndex(lstClasses->findData(QVariant::fromValue<void*>(selected)));
    lstClasses->setEnabled(false);
  }
  txtTitle->setText(title);
}

// Gives null when the list has no current entry, because the empty item data converts to a null
// pointer.
TTessaronClass* TfrmSubClass::selectedClass() const {
  return static_cast<TTessaronClass*>(lstClasses->currentData().value<void*>());
}

// The chosen class is remembered by pointer, not by index: showing or hiding the codes changes the
// lines and with them the sort order.
void TfrmSubClass::FillClassList() {
  TTessaronClass* chosen = selectedClass();
  QStringList lines;
  std::vector<TTessaronClass*> objects;
  GetClassListLines(lines, objects, classes_, chkShowCode->isChecked(), false);
  // A sorted drop-down list.
  std::vector<int> order(size_t(lines.size()));
  // Sorts positions instead of the lines, so each line keeps its class. With lines "Roofing" and
  // "carpentry" the order becomes 1, 0: "carpentry" comes first and still carries objects[1].
  // Lines that differ only in case stay in the order they came.
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return lines[a].compare(lines[b], Qt::CaseInsensitive) < 0; });
  lstClasses->clear();
  for (int i : order) lstClasses->addItem(lines[i], QVariant::fromValue<void*>(objects[size_t(i)]));
  const int index = chosen ? lstClasses->findData(QVariant::fromValue<void*>(chosen)) : -1;
  // When the earlier choice is gone, or there was none, the first entry is taken; an empty list
  // gets -1.
  lstClasses->setCurrentIndex(index >= 0 ? index : (lstClasses->count() > 0 ? 0 : -1));
}

void TfrmSubClass::btnDoneClick() {
  // A title of blanks counts as empty, matching the trimmed text that is handed on.
  if (txtTitle->text().trimmed().isEmpty()) {
    ShowRefusal(*this, {QStringLiteral("Please provide a Title or click Cancel"), QStringLiteral("txtTitle")});
    return;
  }
  if (GoBackToUnstorableText({{QStringLiteral("Sub Class Name"), txtTitle}}, QStringLiteral("the user class table")))
    return;
  // Set only once both checks have passed, so after a refusal or a cancel Parent and Title hold
  // what they held before.
  Parent = selectedClass();
  Title = txtTitle->text().trimmed();
  accept();
}
