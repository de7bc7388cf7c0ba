#include "workspace/DialogParts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "controls/EditMask.h"

QLineEdit* NamedEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

QLineEdit* MaskedEdit(QWidget* parent, const char* name, const QString& editMask, int maxLength) {
  QLineEdit* edit = NamedEdit(parent, name);
  edit->setInputMask(QtInputMask(editMask));
  edit->setMaxLength(maxLength);
  return edit;
}

QPushButton* NamedButton(QWidget* parent, const QString& caption, const char* name) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons, QWidget* left) {
  auto* row = new QHBoxLayout;
  if (left) row->addWidget(left);
  row->addStretch();
  for (QWidget* button : buttons) row->addWidget(button);
  return row;
}
