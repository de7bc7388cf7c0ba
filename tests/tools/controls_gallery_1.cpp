// Shows every control of the first controls set in one window, with the date pop-up and
// the date dialog open beside it, writes a picture of them, and closes the window so its
// placement (and its check list's states) are stored.
//   controls-gallery-1 [--registry] [--shot <file.png>] [--list]
// --registry keeps the placement in the registry stand-in instead of the INI file; --list
// prints each control's class and name. Exits 1 when a control painted a single colour.
#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTextStream>
#include <cstdio>
#include <vector>

#include "controls/DateEdit.h"
#include "controls/DirectoryEdit.h"
#include "controls/FilenameEdit.h"
#include "controls/FormPlacement.h"
#include "controls/KitCheckListBox.h"
#include "controls/KitSpinEdit.h"
#include "controls/PopupCalendar.h"
#include "controls/SelectDateDlg.h"

// Lays the controls out as labelled rows of a form and keeps them in one vector, which main walks
// first to name them and then to test their pictures. main fixes the order: the window is shown
// and settled, the drop-down and the dialog are opened, everything is grabbed while still open,
// and only then are they closed. Failures are gathered in one exit status, so a bad control or an
// unwritten picture does not skip the closing steps that store the placement.
class TfrmControlsGallery : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmControlsGallery(bool registry) {
    setWindowTitle(QStringLiteral("Controls gallery 1"));
    // Made before the controls because the check list is handed this same object for its own
    // storage further down.
    placement_ = new TFormPlacement(this);
    placement_->SetUseRegistry(registry);

    auto* form = new QFormLayout(this);
    auto* list = new TKitCustomListBox(this);
    list->setObjectName(QStringLiteral("lstClasses"));
    for (const char* text : {"8810\tClerical office", "5403\tCarpentry", "5645\tResidential"}) list->AddItem(text);
    list->SetTabWidth(20);
    list->setCurrentRow(1);
    form->addRow(QStringLiteral("List box"), list);

    documents_ = new TKitCheckListBox(this);
    documents_->setObjectName(QStringLiteral("lstDocuments"));
    for (const char* text : {"Application", "Rating worksheet", "Payment schedule", "Cover letter"})
      documents_->AddItem(text);
    // The rows are given different looks: row 0 checked, row 1 grayed, row 2 as added and row 3
    // disabled.
    documents_->SetAllowGrayed(true);
    documents_->SetChecked(0, true);
    documents_->SetState(1, cbGrayed);
    documents_->SetItemEnabled(3, false);
    documents_->SetIniStorage(placement_);
    form->addRow(QStringLiteral("Check list"), documents_);

    // This field gets no date, so the same class is seen both without a value and, in the next
    // row, with one.
    emptyDate_ = new TDateEdit(this);
    emptyDate_->setObjectName(QStringLiteral("txtExpiration"));
    form->addRow(QStringLiteral("Empty date"), emptyDate_);
    date_ = new TDateEdit(this);
    date_->setObjectName(QStringLiteral("txtDate"));
    date_->SetDate(EncodeDate(2026, 7, 4));
    form->addRow(QStringLiteral("Date"), date_);

    auto* file = new TFilenameEdit(this);
    file->setObjectName(QStringLiteral("txtTableFile"));
    // Description and mask alternate between the bars, so this text holds two filters.
    file->SetFilter(QStringLiteral("All files (*.*)|*.*|DBase Files (*.DBF)|*.dbf"));
    file->SetFileName(QStringLiteral("c:\\Rate Files\\WCPLAN.DBF"));
    form->addRow(QStringLiteral("File"), file);
    auto* folder = new TDirectoryEdit(this);
    folder->setObjectName(QStringLiteral("txtDestination"));
    folder->setText(QStringLiteral("c:\\Kelvor\\Distribution"));
    form->addRow(QStringLiteral("Folder"), folder);

    // Keeps its default button kind; the second spin edit sets bkStandard, so the two can be
    // compared.
    auto* diagonal = new TKitSpinEdit(this);
    diagonal->setObjectName(QStringLiteral("txtDownPercent"));
    diagonal->SetMaxValue(100);
    diagonal->SetValue(25);
    form->addRow(QStringLiteral("Spin"), diagonal);
    auto* standard = new TKitSpinEdit(this);
    standard->setObjectName(QStringLiteral("txtCopies"));
    standard->SetButtonKind(TSpinButtonKind::bkStandard);
    standard->SetValue(2);
    form->addRow(QStringLiteral("Up-down"), standard);

    auto* progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("prgCopy"));
    progress->setRange(0, 100);
    progress->setValue(60);
    form->addRow(QStringLiteral("Progress"), progress);

    // A control left out here is neither listed nor tested by main. The order is that of the
    // --list output.
    controls_ = {list, documents_, emptyDate_, date_, file, folder, diagonal, standard, progress};
    resize(360, 480);
  }

  const std::vector<QWidget*>& Controls() const { return controls_; }
  TDateEdit* DateField() const { return date_; }

 private:
  TFormPlacement* placement_;
  TKitCheckListBox* documents_;
  TDateEdit* emptyDate_;
  TDateEdit* date_;
  std::vector<QWidget*> controls_;
};

namespace {

// A picture of one colour shows nothing of the control.
bool paintedOneColour(const QImage& image) {
  // A null image counts as a failure, and leaving here keeps pixel(0, 0) from being read in an
  // image without pixels.
  if (image.isNull()) return true;
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != first) return false;
  return true;
}

// main never enters the event loop, so queued work such as layout and painting is delivered here.
// Handling one event can post others, hence several passes.
void settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bool registry = false;
  bool list = false;
  QString shot;
  const QStringList args = QCoreApplication::arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--registry")) {
      registry = true;
    } else if (args[i] == QLatin1String("--list")) {
      list = true;
    } else if (args[i] == QLatin1String("--shot") && i + 1 < args.size()) {
      // Steps over the file name so that the loop does not take it for an option. A --shot at the
      // end of the line fails the test above and gets the usage.
      shot = args[++i];
    } else {
      std::fprintf(stderr, "usage: controls-gallery-1 [--registry] [--shot <file.png>] [--list]\n");
      return 2;
    }
  }

  auto* window = new TfrmControlsGallery(registry);
  window->move(20, 20);
  window->show();
  settle();

  // The date field's drop-down, open, and the date dialog beside the window.
  window->DateField()->setFocus();
  window->DateField()->ButtonClick();
  TPopupCalendar* popup = window->DateField()->PopupCalendar();
  // Lives on the stack without a parent. It is declared after app, so it is destroyed before it,
  // as a widget must be.
  TSelectDateDlg dialog(QString(), nullptr);
  dialog.Calendar()->SetCalendarDate(EncodeDate(2026, 7, 4));
  // With no window frame and a width of 360, the right edge is 20 + 360 - 1 = 379, so the dialog
  // starts at x = 399.
  dialog.move(window->geometry().right() + 20, 20);
  // show, unlike exec, returns at once, so main can go on to grab the open dialog.
  dialog.show();
  settle();

  // A copy, because the pop-up and the dialog are added for this run and are not among the
  // window's own controls.
  std::vector<QWidget*> all = window->Controls();
  all.push_back(popup);
  all.push_back(&dialog);

  int status = 0;
  // Listing does not end the run: the colour test still follows and can still make the exit status
  // 1.
  if (list) {
    QTextStream out(stdout);
    for (QWidget* w : all) out << w->metaObject()->className() << ' ' << w->objectName() << '\n';
  }
  for (QWidget* w : all) {
    // grab renders the widget itself, so windows that overlap on the screen do not spoil the test.
    if (paintedOneColour(w->grab().toImage())) {
      std::fprintf(stderr, "%s %s painted one colour\n", w->metaObject()->className(), qPrintable(w->objectName()));
      status = 1;
    }
  }
  if (!shot.isEmpty()) {
    const QImage main = window->grab().toImage();
    const QImage drop = popup->grab().toImage();
    const QImage dlg = dialog.grab().toImage();
    // The pop-up and the dialog are stacked to the right of the window. For a window of 360 x 480,
    // a pop-up of 200 x 180 and a dialog of 250 x 300, the picture is 360 + 10 + 250 = 620 wide
    // and max(480, 180 + 10 + 300) = 490 high.
    QImage picture(main.width() + 10 + qMax(drop.width(), dlg.width()), qMax(main.height(), drop.height() + 10 + dlg.height()),
                   QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, and the three pictures leave gaps between them.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage(0, 0, main);
    painter.drawImage(main.width() + 10, 0, drop);
    painter.drawImage(main.width() + 10, drop.height() + 10, dlg);
    painter.end();
    if (!picture.save(shot, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(shot));
      status = 1;
    }
  }
  window->DateField()->PopupCloseUp(false);
  dialog.close();
  window->close();  // stores the placement
  delete window;
  return status;
}

#include "controls_gallery_1.moc"
