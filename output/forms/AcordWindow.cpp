/*
 * Builds a form window around a viewer widget and turns menu, toolbar and button events into calls
 * on that viewer. The constructor applies the stored printer settings, installs default dialogs in
 * the Ask functions and connects the commands. OK, Cancel, Save, Close and the close box meet in
 * done(), which asks about saving in edit mode and refuses to end while the viewer prints. Changed
 * printer options are written to the ini file at once, while field values enter and leave through
 * the exchange functions.
 */
#include "output/forms/AcordWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

#include "controls/ModalRunner.h"
#include "foundation/EventGuard.h"
#include "foundation/MessageBoxes.h"
#include "output/forms/AcordAdjust.h"
#include "output/forms/AcordExchange.h"
#include "output/forms/FormViewer.h"
#include "output/print/Printer.h"

namespace {

// The question and the print dialog open through the modal runner, as every other dialog
// of the program does, so they are worked the way an agent works them.
TSaveFormAnswer AskSaveBox(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
  box.setObjectName(QStringLiteral("SaveFormQuestion"));
  // Plain text keeps a "<b>" in the question from being taken as markup.
  box.setTextFormat(Qt::PlainText);
  box.button(QMessageBox::Yes)->setObjectName(QStringLiteral("btnYes"));
  box.button(QMessageBox::No)->setObjectName(QStringLiteral("btnNo"));
  box.button(QMessageBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
  kit::RunModal(box);
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes: return TSaveFormAnswer::Yes;
    case QMessageBox::No: return TSaveFormAnswer::No;
    default: return TSaveFormAnswer::Cancel;  // Cancel, Escape or the close box
  }
}

// Runs the dialog directly on the printer behind Printer(), so accepted choices land there, and
// returns only what PrintForm decides for itself. A cancelled dialog gives the default choice with
// Accepted false.
TPrintChoice PrintDialog(QWidget* parent, int pageCount) {
  QPrinter& printer = Printer().QtPrinter();
  QPrintDialog dialog(&printer, parent);
  dialog.setObjectName(QStringLiteral("PrintDialog"));
  // A form with no pages still gets the valid range 1 to 1.
  dialog.setMinMax(1, qMax(1, pageCount));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
  TPrintChoice choice;
  if (kit::RunModal(dialog) != QDialog::Accepted) return choice;
  choice.Accepted = true;
  choice.Copies = printer.copyCount();
  // PrintForm repeats the job itself, so the printer must go back to one copy; with 3 left in
  // place, a request for 3 copies would give 3 times 3.
  printer.setCopyCount(1);
  switch (dialog.printRange()) {
    case QAbstractPrintDialog::PageRange:
      choice.Range = TPrintChoice::PageRange;
      choice.From = dialog.fromPage();
      choice.To = dialog.toPage();
      break;
    case QAbstractPrintDialog::Selection: choice.Range = TPrintChoice::Selection; break;
    default: choice.Range = TPrintChoice::AllPages; break;
  }
  return choice;
}

QAction* AddAction(QWidget* owner, QMenu* menu, const QString& text, const QKeySequence& key = {}) {
  QAction* action = menu->addAction(text);
  if (!key.isEmpty()) action->setShortcut(key);
  Q_UNUSED(owner);
  return action;
}

}  // namespace

TfrmAcord::TfrmAcord(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAcord"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* menus = new QMenuBar(this);
  QMenu* file = menus->addMenu(QStringLiteral("&File"));
  mnuOpen = AddAction(this, file, QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
  mnuSave = AddAction(this, file, QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
  mnuPrint = AddAction(this, file, QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P));
  mnuClose = AddAction(this, file, QStringLiteral("&Close"));
  QMenu* options = menus->addMenu(QStringLiteral("&Options"));
  mnuImageSize = AddAction(this, options, QStringLiteral("&Image Size"));
  mnuTopMargin = AddAction(this, options, QStringLiteral("&Top Margin"));
  mnuBoldFields = AddAction(this, options, QStringLiteral("&Use &Bold Fields"));
  mnuBoldFields->setCheckable(true);
  mnuExternalPrint = AddAction(this, options, QStringLiteral("&External Print Module"));
  mnuExternalPrint->setCheckable(true);
  mnuRMV1Setup = AddAction(this, options, QStringLiteral("RMV1 Print Setup"));
  mnuRMV1Setup->setVisible(false);
  layout->setMenuBar(menus);

  auto* tools = new QToolBar(this);
  btnPrint = tools->addAction(QStringLiteral("Print"));
  btnPrint->setToolTip(QStringLiteral("Print Current Form"));
  btnZoomIn = tools->addAction(QStringLiteral("Zoom In"));
  btnZoomIn->setToolTip(QStringLiteral("Increase Form Magnification (Zoom In)"));
  btnZoomOut = tools->addAction(QStringLiteral("Zoom Out"));
  btnZoomOut->setToolTip(QStringLiteral("Decrease Form Magnification (Zoom Out)"));
  btnPrevPage = tools->addAction(QStringLiteral("Previous"));
  btnPrevPage->setToolTip(QStringLiteral("Previous Page"));
  btnNextPage = tools->addAction(QStringLiteral("Next"));
  btnNextPage->setToolTip(QStringLiteral("Next Page"));
  lblText = new QLabel(QStringLiteral("Text"), this);
  txtPreview = new QLineEdit(this);
  txtPreview->setReadOnly(true);
  txtPreview->setStyleSheet(QStringLiteral("background: #c0c0c0"));
  btnOK = new QPushButton(QStringLiteral("&OK"), this);
  btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnXXX = new QPushButton(QStringLiteral("XXX's in fields"), this);
  btnLoadData = new QPushButton(QStringLiteral("Load Data"), this);
  btnXXX->hide();
  btnLoadData->hide();
  auto* bar = new QHBoxLayout;
  bar->addWidget(tools);
  bar->addWidget(lblText);
  bar->addWidget(txtPreview, 1);
  bar->addWidget(btnXXX);
  bar->addWidget(btnLoadData);
  bar->addWidget(btnOK);
  bar->addWidget(btnCancel);
  layout->addLayout(bar);

  viewer_ = new TTVKFormViewer(this);
  layout->addWidget(viewer_, 1);
  viewer_->SetFormPath(QStringLiteral(".\\"));
  viewer_->SetFieldBackgroundColor(0xBDFFFF);
  viewer_->SetEditBackgroundColor(0xF4FFBF);
  viewer_->SetReadOnly(false);
  viewer_->SetReadOnlysReceiveFocus(true);
  viewer_->SetReadOnlysGetFormBackground(false);
  viewer_->SetFormVisible(true);
  viewer_->SetMinEditSize(15);
  viewer_->SetEnforceRequirements(false);
  viewer_->SetCircleFieldFont(QStringLiteral("Arial"), 120);
  viewer_->SetUseCircleFieldFont(false);
  viewer_->SetFilledCheckboxes(false);
  viewer_->OnPageChange = [](QObject*, int) {};
  // After a field changes, the edit line shows its value and printed_ falls back to false, because
  // the last printout no longer matches the form.
  viewer_->OnModifyField = [this](QObject*, TFormField* field) {
    txtPreview->setText(field->Value);
    printed_ = false;
  };

  // The workstation's printer settings.
  viewer_->SetPrintYOffset(settings_.TopMargin);
  viewer_->SetBoldFields(settings_.BoldFields);
  mnuBoldFields->setChecked(settings_.BoldFields);
  viewer_->SetPrintScale(settings_.PrinterAdjust);
  externalPrint_ = settings_.ExternalPrint;
  mnuExternalPrint->setChecked(externalPrint_);

  // The commands below ask through these members, so a replacement set after construction takes
  // effect at the next command.
  AskSave = [this](const QString& text) { return AskSaveBox(this, text); };
  AskPrint = [this](int pages) { return PrintDialog(this, pages); };
  // The present setting comes in through value, which is overwritten here only on Accepted; a
  // cancelled dialog leaves the caller's number alone.
  AskValue = [this](const QString& caption, const QString& text, double& value) {
    TfrmAcordAdjust dialog(caption, text, value, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    value = dialog.Value();
    return true;
  };
  AskOpenFile = [this] {
    return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("CRD Files (*.crd);;All Files (*.*)"));
  };

  // Binds an action to a member command. The command pointer is captured by copy because the inner
  // lambda outlives this constructor.
  const auto on = [this](QAction* action, void (TfrmAcord::*command)()) {
    connect(action, &QAction::triggered, this, [this, command] { GuardEvent([&] { (this->*command)(); }); });
  };
  on(btnPrint, &TfrmAcord::PrintForm);
  on(mnuPrint, &TfrmAcord::PrintForm);
  on(btnZoomIn, &TfrmAcord::ZoomIn);
  on(btnZoomOut, &TfrmAcord::ZoomOut);
  on(btnPrevPage, &TfrmAcord::PreviousPage);
  on(btnNextPage, &TfrmAcord::NextPage);
  on(mnuImageSize, &TfrmAcord::ImageSize);
  on(mnuTopMargin, &TfrmAcord::TopMargin);
  on(mnuBoldFields, &TfrmAcord::ToggleBoldFields);
  on(mnuExternalPrint, &TfrmAcord::ToggleExternalPrint);
  on(mnuOpen, &TfrmAcord::OpenForm);
  on(mnuSave, &TfrmAcord::SaveForm);
  // accept() and reject() both call done(), so the menu item and the two buttons share its print
  // check and save question.
  connect(mnuClose, &QAction::triggered, this, [this] { GuardEvent([this] { reject(); }); });
  connect(btnOK, &QPushButton::clicked, this, [this] { GuardEvent([this] { accept(); }); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { GuardEvent([this] { reject(); }); });
  connect(btnXXX, &QPushButton::clicked, this, [this] { GuardEvent([this] { FillWithX(); }); });
  connect(btnLoadData, &QPushButton::clicked, this, [this] { GuardEvent([this] { LoadData(); }); });

  // This is a copy of the menus' actions as they stand now: an item added to a menu after this
  // line would stay enabled during a print. The toolbar's print action is a separate object from
  // mnuPrint and has to be added by itself.
  pageActions_ = file->actions() + options->actions();
  pageActions_ << btnPrint;
  pageButtons_ = {btnOK, btnCancel, btnXXX, btnLoadData};
  connect(viewer_, &TTVKFormViewer::PrintingChanged, this, [this](bool printing) { HoldPageCommands(printing); });

  // The form takes the keys from the start: typing goes into the field the editor is on.
  viewer_->setFocus();
  // Adds the maximized flag to the present state, so other state flags survive.
  setWindowState(windowState() | Qt::WindowMaximized);
}

TfrmAcord::~TfrmAcord() = default;

// The caller owns the window through the returned pointer although owner is its Qt parent. The
// window must be destroyed before owner is, or it would be deleted twice.
std::unique_ptr<TfrmAcord> TfrmAcord::CreateWithCaption(QWidget* owner, const QString& caption) {
  auto window = std::make_unique<TfrmAcord>(owner);
  window->setWindowTitle(caption);
  return window;
}

// An empty caption hides its button. SetEditMode also sets the Cancel caption and the visibility
// of OK, so the later of the two calls wins.
void TfrmAcord::SetButtonCaptions(const QString& ok, const QString& cancel) {
  btnOK->setText(ok);
  btnOK->setVisible(!ok.isEmpty());
  btnCancel->setText(cancel);
  btnCancel->setVisible(!cancel.isEmpty());
}

// The found field belongs to the form being replaced, so found_ is cleared before the viewer is
// touched and cannot outlive that form.
void TfrmAcord::LoadForm(const QString& folder, const QString& formName) {
  found_ = nullptr;
  viewer_->SetFormPath(folder);
  viewer_->SetFormName(formName);
}

// The leading :: selects the free function of the exchange module; without it the name would find
// this member, which hides the free one.
void TfrmAcord::SetFieldValues(const QString& fileName) {
  ::SetFieldValues(viewer_->Model(), fileName);
}

void TfrmAcord::GetFieldValues(const QString& fileName) { ::GetFieldValues(viewer_->Model(), fileName); }

void TfrmAcord::SetMagnification(int zoom) { viewer_->SetMagnification(zoom); }
int TfrmAcord::GetMagnification() const { return viewer_->Magnification(); }
void TfrmAcord::SetReadOnlysReceiveFocus(bool value) { viewer_->SetReadOnlysReceiveFocus(value); }
void TfrmAcord::SetReadOnlysGetFormBackground(bool value) { viewer_->SetReadOnlysGetFormBackground(value); }

// Besides the buttons, the flag steers two other methods: with it off, done() closes without a
// question and SaveForm refuses.
void TfrmAcord::SetEditMode(bool value) {
  editMode_ = value;
  btnCancel->setText(value ? QStringLiteral("Cancel") : QStringLiteral("Close"));
  btnOK->setVisible(value);
}

// A failed search stores null too, so FoundField() never keeps the result of an earlier search.
bool TfrmAcord::FindField(const QString& name) {
  found_ = viewer_->FindField(name);
  return found_ != nullptr;
}

void TfrmAcord::ZoomIn() { viewer_->SetMagnification(viewer_->Magnification() + 10); }

// The lowest value a step can reach is 10: 20 goes to 10 and 25 to 15, while 19 stays.
void TfrmAcord::ZoomOut() {
  if (viewer_->Magnification() >= 20) viewer_->SetMagnification(viewer_->Magnification() - 10);
}

// Pages count from 1, so this does nothing on the first page, as NextPage does nothing on the
// last.
void TfrmAcord::PreviousPage() {
  if (viewer_->CurrentPage() > 1) viewer_->SetPage(viewer_->CurrentPage() - 1);
}

void TfrmAcord::NextPage() {
  if (viewer_->CurrentPage() < viewer_->PageCount()) viewer_->SetPage(viewer_->CurrentPage() + 1);
}

// Prints the chosen pages once per copy. Failed requirements or a cancelled dialog end it before
// anything is sent, and printed_ is then left as it was.
void TfrmAcord::PrintForm() {
  if (!viewer_->CheckRequirements()) return;
  const TPrintChoice choice = AskPrint(viewer_->PageCount());
  if (!choice.Accepted) return;
  const bool rmv1 = viewer_->FormName().toUpper().contains(QStringLiteral("RMV1"));
  bool sent = false;
  for (int copy = 0; copy < choice.Copies; ++copy) {
    if (rmv1) {
      // The print settings of an "RMV1" form: the viewer's offsets and scale, fields only.
      FormPrintSettings settings;
      // The viewer holds offsets in thousandths and the settings take whole units, so 250 becomes
      // 0.25; the divisor is a double because an integer one would cut that to 0.
      settings.XOffset = viewer_->PrintXOffset() / 1000.0;
      settings.YOffset = viewer_->PrintYOffset() / 1000.0;
      settings.Scale = viewer_->PrintScale();
      settings.FieldsOnly = true;
      // One "Y" for each page selects the whole form; a form of three pages gets three entries.
      for (int n = 0; n < viewer_->PageCount(); ++n) settings.Pages << QStringLiteral("Y");
      if (choice.Range == TPrintChoice::PageRange) {
        // A page range starts from nothing selected: with 2 to 3 chosen, the entries are cleared
        // and then only pages 2 and 3 are set again.
        settings.SetAll(false);
        for (int n = choice.From; n <= choice.To; ++n) settings.SetPage(n, true);
      }
      // The print call stands before "|| sent" on purpose. The other way round, the first success
      // would short-circuit the expression and the remaining copies would never be printed.
      sent = viewer_->PrintWithSettings(settings) || sent;
    } else if (choice.Range == TPrintChoice::AllPages) {
      sent = viewer_->Print(0, 0) || sent;
    } else if (choice.Range == TPrintChoice::PageRange && choice.From > 0) {
      sent = viewer_->Print(choice.From, choice.To) || sent;
    }
  }
  // One successful copy is enough; if none succeeds, the earlier state stays.
  if (sent) printed_ = true;
}

// The viewer gets the number as entered, while the ini file keeps three decimals of it; a
// cancelled dialog changes neither.
void TfrmAcord::ImageSize() {
  double value = viewer_->PrintScale();
  if (!AskValue(QStringLiteral("Image Adjustment"), QString::fromLatin1(kImageSizeText), value)) return;
  viewer_->SetPrintScale(value);
  settings_.WritePrinterAdjust(value);
}

// The dialog works in hundreds of the stored unit: an offset of 250 is offered as 2.5, and an
// entry of 3 is stored as 300.
void TfrmAcord::TopMargin() {
  double value = viewer_->PrintYOffset() * 0.01;
  if (!AskValue(QStringLiteral("Top Margin Adjustment"), QString::fromLatin1(kTopMarginText), value)) return;
  // Rounding is needed because the product can fall just short: 0.29 * 100 is 28.999... in a
  // double, which a plain cast would turn into 28 instead of 29.
  const int offset = int(std::lround(value * 100));
  viewer_->SetPrintYOffset(offset);
  settings_.WriteTopMargin(offset);
}

// The new state comes from settings_, not from the menu mark, which Qt has already flipped when
// the item was clicked. Setting the mark here keeps it right for a direct call as well.
void TfrmAcord::ToggleBoldFields() {
  const bool bold = !settings_.BoldFields;
  mnuBoldFields->setChecked(bold);
  viewer_->SetBoldFields(bold);
  settings_.WriteBoldFields(bold);
}

// externalPrint_ is the state that gets flipped; the menu mark and the ini file follow it.
void TfrmAcord::ToggleExternalPrint() {
  externalPrint_ = !externalPrint_;
  mnuExternalPrint->setChecked(externalPrint_);
  settings_.WriteExternalPrint(externalPrint_);
}

void TfrmAcord::OpenForm() {
  const QString path = AskOpenFile();
  if (path.isEmpty()) return;
  // Splits the path for LoadForm: "C:/forms/a.b.crd" gives the folder "C:/forms/" and the name
  // "a.b". A name whose only point comes first, such as ".crd", is kept whole.
  const QFileInfo info(path);
  QString name = info.fileName();
  // The name up to its extension: the text before the last ".".
  if (name.lastIndexOf(QLatin1Char('.')) > 0) name = name.left(name.lastIndexOf(QLatin1Char('.')));
  LoadForm(info.path() + QLatin1Char('/'), name);
}

// No file is written here. Saving means closing with Accepted, after which the caller can fetch
// the values with GetFieldValues.
void TfrmAcord::SaveForm() {
  if (editMode_) accept();
  else ShowInformation(QStringLiteral("This form cannot be saved"));
}

// Puts 34 letters into each field of the first page only; without a page 1 nothing happens.
void TfrmAcord::FillWithX() {
  if (TFormPage* page = viewer_->Page(1))
    for (TFormField* field : page->Fields) viewer_->SetValue(*field, QString(34, QLatin1Char('X')));
}

void TfrmAcord::LoadData() {
  const QString path = AskOpenFile();
  if (!path.isEmpty()) SetFieldValues(path);
}

// Releasing enables every listed command, whatever its state was before the hold, so an item
// disabled for another reason would come back enabled.
void TfrmAcord::HoldPageCommands(bool hold) {
  for (QAction* action : pageActions_) action->setEnabled(!hold);
  for (QPushButton* button : pageButtons_) button->setEnabled(!hold);
}

// The answer can change the result: Cancel followed by Yes ends with Accepted, and No ends with
// Rejected. OK skips the question, as does any ending outside edit mode. The base class does the
// closing, so returning without calling it keeps the window open.
void TfrmAcord::done(int result) {
  // The pages being printed stay until the print has ended.
  if (viewer_->Printing()) return;
  if (result == QDialog::Accepted || !editMode_) {
    QDialog::done(result);
    return;
  }
  switch (AskSave(QStringLiteral("Do you want to save this form?"))) {
    case TSaveFormAnswer::Yes: QDialog::done(QDialog::Accepted); break;
    case TSaveFormAnswer::No: QDialog::done(QDialog::Rejected); break;
    case TSaveFormAnswer::Cancel: break;
  }
}

void TfrmAcord::closeEvent(QCloseEvent* event) {
  // The close box asks as Cancel does; the window stays when the answer is Cancel, and
  // while the form prints.
  if (viewer_->Printing()) {
    event->ignore();
    return;
  }
  // The event is ignored first because reject() leads to done(), which closes the window itself
  // once the question is answered. A window already hidden or accepted goes to the base class and
  // is not asked again.
  if (isVisible() && result() != QDialog::Accepted) {
    event->ignore();
    GuardEvent([this] { reject(); });
    return;
  }
  QDialog::closeEvent(event);
}
