#pragma once
// The About box: titles, engine and rate versions from About.ini, and where the program
// is installed. Enter, Escape or a click closes it.
#include <QDialog>

#include "workspace/AboutTexts.h"

class QLabel;
class QTimer;

class TfrmAbout : public QDialog {
  Q_OBJECT

 public:
  TfrmAbout(QWidget* owner, const QString& dataFolder, int brokerId, QString programFolder);

  QLabel *lblTitle1, *lblTitle2, *lblAdministrator1, *lblAdministrator2, *lblAdministrator3, *lblShowSM, *lblVersion,
      *lblRateVersion, *lblBigAbout, *lblInstalledIn, *lblPhone, *lblLiability, *Image2;
  QTimer* Timer1;

  // Opens the program's folder, or the maker's site, through the shell.
  void lblInstalledInClick();
  void ShowWebClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void CloseForm();

  TAboutTexts texts_;
  QString programFolder_;
};
