#pragma once
// The progress of a form being printed, with a button that cancels the print job.
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

class TAbortForm : public QDialog {
  Q_OBJECT
 public:
  TAbortForm(int pageCount, std::function<void()> cancel, QWidget* parent = nullptr);
  // "Page n of m."
  void SetPage(int page);

  QLabel* lblPrinting;
  QLabel* lblPage;
  QPushButton* btnCancel;

 private:
  int pageCount_;
  std::function<void()> cancel_;
};
