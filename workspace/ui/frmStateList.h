#pragma once
// "New Quote": the states (plans) its opener adds; "all companies" may select several rows.
#include <QDialog>

class QListWidget;
class QPushButton;

class TfrmStateList : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmStateList(QWidget* owner);

  QListWidget* lstPlans;
  QPushButton *btnSelect, *btnCancel;

 protected:
  void showEvent(QShowEvent* event) override;
};
