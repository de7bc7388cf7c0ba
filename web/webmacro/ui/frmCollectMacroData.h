#pragma once
// "Required Information": before a run, asks for the values the script needs that the
// data-in list lacks, one row per variable; Remember and Load keep them in a text file.
#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
class TMacro;

class TfrmCollectMacroData : public QDialog {
  Q_OBJECT

 public:
  TfrmCollectMacroData(TMacro& macro, QStringList& dataIn, bool showAll, QWidget* parent = nullptr);

  // Builds the rows (the timer's work after the first showing); closes with OK when none
  // is needed.
  void BuildRows();
  // NAME=value per row; a value left empty stays a single blank.
  const QStringList& NameList() const { return names_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct Row {
    QString name;
    QWidget* control;
    bool password;
  };
  QString RowText(const Row& row) const;
  void SetRowText(const Row& row, const QString& text);
  void btnDoneClick();
  void btnRememberClick();
  void btnLoadClick();

  TMacro& macro_;
  QStringList& dataIn_;
  bool showAll_;
  bool activated_ = false;
  QStringList names_;
  QList<Row> rows_;
  QScrollArea* ControlPanel_;
  QWidget* panel_;
  QLabel* lblSearching_;
  QTimer* Timer_;
};

// Shows the form; true on OK with collected the NAME=value lines, else collected empty.
bool CollectMacroData(TMacro& macro, QStringList& dataIn, bool showAll, QStringList& collected);
