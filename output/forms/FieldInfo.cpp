/*
 * Fills a small dialog with the name and kind of one field. The widgets are built once; ShowField
 * then refills them for the field it is given and brings the window to the front without waiting
 * for it to close.
 */
#include "output/forms/FieldInfo.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "output/forms/FormModel.h"

TFieldInfo::TFieldInfo(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Field Information"));
  auto* layout = new QFormLayout(this);
  txtName = new QLineEdit(this);
  txtType = new QLineEdit(this);
  txtName->setReadOnly(true);
  txtType->setReadOnly(true);
  lstGroup = new QListWidget(this);
  btnClose = new QPushButton(QStringLiteral("Close"), this);
  layout->addRow(QStringLiteral("Name:"), txtName);
  layout->addRow(QStringLiteral("Type:"), txtType);
  layout->addRow(new QLabel(QStringLiteral("Fields in group:"), this));
  layout->addRow(lstGroup);
  layout->addRow(btnClose);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
}

QString TFieldInfo::KindName(const TFormField& field) {
  switch (field.Kind) {
    case TFieldKind::Text: return QStringLiteral("Text");
    case TFieldKind::CheckBox: return QStringLiteral("Check box");
    case TFieldKind::Radio: return QStringLiteral("Radio button");
    case TFieldKind::Circle: return QStringLiteral("Circle box");
  }
  // Reached by a kind outside the four, which is possible because the record reader casts the
  // file's number unchecked; the type line then stays blank.
  return QString();
}

void TFieldInfo::ShowField(const TFormField& field) {
  txtName->setText(field.Name());
  txtType->setText(KindName(field));
  // The dialog can be shown for one field after another, so the earlier group must go; for kinds
  // other than radio the list stays empty.
  lstGroup->clear();
  if (field.Kind == TFieldKind::Radio)
    for (const TFormField* button : TFormModel::Ring(field)) lstGroup->addItem(button->Name());
  show();
  raise();
}
