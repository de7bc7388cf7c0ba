/*
 * Builds a frameless, always-on-top dialog from a column of labels, whose texts are read once from
 * the data folder for one broker. With no title bar to close it by, it ends through keys or the
 * mouse. The constructor puts the dialog's event filter on its labels, so a mouse release there is
 * sorted by label: the folder, the web site, or closing.
 */
#include "workspace/ui/frmAbout.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/EventGuard.h"
#include "foundation/Shell.h"

// The argument is moved into programFolder_, so later code must read the member; the parameter is
// spent.
TfrmAbout::TfrmAbout(QWidget* owner, const QString& dataFolder, int brokerId, QString programFolder)
    : QDialog(owner, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), programFolder_(std::move(programFolder)) {
  setObjectName(QStringLiteral("frmAbout"));
  setStyleSheet(QStringLiteral("QDialog { background: silver; }"));
  texts_ = ReadAboutTexts(dataFolder, brokerId);
  auto* layout = new QVBoxLayout(this);
  // The dialog owns each label, and the order of these calls is the order down the window.
  const auto label = [&](const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    layout->addWidget(l);
    return l;
  };
  Image2 = label("Image2", QString());
  Image2->setCursor(Qt::PointingHandCursor);
  lblTitle1 = label("lblTitle1", texts_.Title1);
  lblTitle2 = label("lblTitle2", texts_.Title2);
  lblShowSM = label("lblShowSM", QStringLiteral("sm"));
  lblShowSM->setVisible(texts_.ShowSM);
  lblAdministrator1 = label("lblAdministrator1", texts_.Administrator1);
  lblAdministrator2 = label("lblAdministrator2", texts_.Administrator2);
  lblAdministrator3 = label("lblAdministrator3", texts_.Administrator3);
  lblVersion = label("lblVersion", texts_.Version);
  lblRateVersion = label("lblRateVersion", texts_.RateVersion);
  lblBigAbout = label("lblBigAbout", QStringLiteral("About"));
  lblPhone = label("lblPhone", texts_.Phone);
  lblPhone->setVisible(!texts_.Phone.isEmpty());
  lblPhone->setCursor(Qt::PointingHandCursor);
  lblInstalledIn = label("lblInstalledIn", QString());
  lblInstalledIn->setCursor(Qt::PointingHandCursor);
  lblLiability = label("lblLiability",
                       QStringLiteral("This program only estimates premiums; the carrier's policy decides them."));
  lblLiability->setWordWrap(true);
  // Must follow the last label call: a label created later would not be found here and its
  // releases would go unfiltered.
  for (QLabel* l : findChildren<QLabel*>()) l->installEventFilter(this);
  Timer1 = new QTimer(this);
  Timer1->setInterval(2450);
}

void TfrmAbout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Timer1->stop();
  lblInstalledIn->setText(InstalledInText(programFolder_));
}

void TfrmAbout::keyPressEvent(QKeyEvent* event) {
  // Accepts without asking Timer1, unlike CloseForm. Escape is caught here because QDialog would
  // otherwise reject, giving the caller a different result.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
    accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TfrmAbout::CloseForm() {
  // A running Timer1 holds the dialog open; showEvent stops it, so each showing begins closable.
  if (!Timer1->isActive()) accept();
}

void TfrmAbout::mousePressEvent(QMouseEvent* event) {
  QDialog::mousePressEvent(event);
  CloseForm();
}

bool TfrmAbout::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == lblInstalledIn) GuardEvent([this] { lblInstalledInClick(); });
    else if (watched == Image2 || watched == lblPhone) GuardEvent([this] { ShowWebClick(); });
    else CloseForm();
    // Consumes the release, so the label itself never receives it.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmAbout::lblInstalledInClick() { ShellOpenOrReport(programFolder_); }

void TfrmAbout::ShowWebClick() {
  // Without a site among the installation's settings, nothing opens.
  if (!texts_.WebSite.isEmpty()) ShellOpenOrReport(texts_.WebSite);
}
