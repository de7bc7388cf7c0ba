/*
 * Builds the small widgets and layouts that dialogs are put together from, and shows entry
 * refusals. The specialised builders start from the plain named ones, so the object name is set in
 * one place for edits and buttons. Those names matter at run time: ShowRefusal finds the field to
 * focus by its object name.
 */
#include "workspace/DialogParts.h"

#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "controls/CurrencyEdit.h"
#include "controls/EditMask.h"
#include "controls/EnterAsTab.h"
#include "controls/MaskedCaret.h"
#include "foundation/MessageBoxes.h"
#include "workspace/ClassEntryRules.h"

QLineEdit* NamedEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

QLineEdit* MaskedEdit(QWidget* parent, const char* name, const QString& editMask, int maxLength) {
  QLineEdit* edit = NamedEdit(parent, name);
  edit->setInputMask(QtInputMask(editMask));
  edit->setMaxLength(maxLength);
  // Installed once the mask is set, on the edit that already carries it.
  TMaskedCaret::Install(*edit);
  return edit;
}

QPushButton* NamedButton(QWidget* parent, const QString& caption, const char* name) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons, QWidget* left) {
  // Created without a parent; the caller must add it to a layout or widget, which then takes
  // ownership.
  auto* row = new QHBoxLayout;
  if (left) row->addWidget(left);
  // The stretch takes up the spare width, which keeps left at one end and the buttons at the
  // other.
  row->addStretch();
  for (QWidget* button : buttons) row->addWidget(button);
  return row;
}

QPushButton* FocusOnlyButton(QWidget* parent, const QString& caption, const char* name) {
  QPushButton* button = NamedButton(parent, caption, name);
  // Qt turns autoDefault on for buttons inside a QDialog, and Enter in another field could then
  // press this one.
  button->setAutoDefault(false);
  return button;
}

TCurrencyEdit* PayrollEdit(QWidget* parent, const QString& name) {
  auto* edit = new TCurrencyEdit(parent);
  edit->setObjectName(name);
  edit->SetDecimalPlaces(0);
  edit->SetDisplayFormat(QStringLiteral("$,0;-$,0"));
  // A payroll the class cannot hold is refused as the agent leaves the field.
  edit->SetMaxValue(kLargestPayroll);
  // The limit applies in both directions, as a payroll may be negative.
  edit->SetMinValue(-kLargestPayroll);
  edit->SetRangeMessage(PayrollTooLargeMessage());
  edit->SetCheckOnExit(true);
  return edit;
}

TEnterAsTab* AddEnterAsTab(QDialog& form) {
  auto* enter = new TEnterAsTab(&form);
  enter->setObjectName(QStringLiteral("EnterAsTab1"));
  enter->Activate();
  return enter;
}

void ShowRefusal(QWidget& form, const TEntryRefusal& refusal) {
  ShowInformation(refusal.Message);
  // The focus moves after the message box has been shown. If no child bears the name, only the
  // message appears.
  if (auto* field = form.findChild<QWidget*>(refusal.Field)) field->setFocus(Qt::OtherFocusReason);
}

QGroupBox* FieldGroup(QWidget* parent, const QString& title, std::initializer_list<std::pair<QString, QWidget*>> rows) {
  auto* group = new QGroupBox(title, parent);
  auto* fields = new QFormLayout(group);
  for (const auto& [label, field] : rows) fields->addRow(label, field);
  return group;
}
