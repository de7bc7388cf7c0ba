#pragma once
// The window that says why a form cannot be printed yet: the message, the fields to
// complete, and a way to ignore the requirements from now on.
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class TfrmRequirements : public QDialog {
  Q_OBJECT
 public:
  TfrmRequirements(const QString& message, const QStringList& fields, QWidget* parent = nullptr);
  // Checked "Ignore Requirements" when closed through "&Close".
  bool IgnoreRequirements() const;

  QLabel* lblMessage;
  QListWidget* lstFields;
  QLabel* lblNote;
  QPushButton* btnClose;
  QCheckBox* chkIgnore;
};
