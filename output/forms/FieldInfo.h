#pragma once
// Shows a field's name and kind, and the other buttons of a radio button's group.
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class TFormField;

class TFieldInfo : public QDialog {
  Q_OBJECT
 public:
  explicit TFieldInfo(QWidget* parent = nullptr);
  void ShowField(const TFormField& field);
  // "Text", "Check box", "Radio button" or "Circle box".
  static QString KindName(const TFormField& field);

  QLineEdit* txtName;
  QLineEdit* txtType;
  QListWidget* lstGroup;
  QPushButton* btnClose;
};
