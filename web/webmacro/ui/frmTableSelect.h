#pragma once
// One row of a scraped table, chosen by the user from a report-style list.
#include <QDialog>
#include <QList>
#include <QStringList>

class QPushButton;
class QTreeWidget;

class TfrmTableSelect : public QDialog {
  Q_OBJECT

 public:
  TfrmTableSelect(const QStringList& headers, const QList<QStringList>& rows, QWidget* parent = nullptr);

  // Shows the window; true on Select with a row chosen, index from 0.
  static bool Choose(const QStringList& headers, const QList<QStringList>& rows, int& index);

  int ItemIndex() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QTreeWidget* lstItems_;
  QPushButton* btnSelect_;
  QPushButton* btnCancel_;
};
