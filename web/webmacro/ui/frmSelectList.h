#pragma once
// The value a script wants is not among a page's select-list options: the user picks one.
#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

class TfrmSelectList : public QDialog {
  Q_OBJECT

 public:
  TfrmSelectList(const QString& value, const QStringList& options, QWidget* parent = nullptr);

  // Shows the window; true on Done with an option chosen, index its position.
  static bool Choose(const QString& value, const QStringList& options, int& index);

  int ItemIndex() const;

 private:
  void btnDoneClick();

  QLabel* lblValue_;
  QListWidget* List_;
  QPushButton* btnSend_;
  QPushButton* btnCancel_;
};
