#pragma once
// The form window: one form in the viewer, filled from and read back into a field
// exchange file, printed, and confirmed with OK (save) or Cancel.
#include <QDialog>
#include <functional>
#include <memory>

#include "output/forms/AcordSettings.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TFormField;
class TTVKFormViewer;

enum class TSaveFormAnswer { Yes, No, Cancel };

// What the print dialog answered.
struct TPrintChoice {
  enum TRange { AllPages, PageRange, Selection };
  bool Accepted = false;
  int Copies = 1;
  TRange Range = AllPages;
  int From = 0;
  int To = 0;
};

class TfrmAcord : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmAcord(QWidget* parent = nullptr);
  ~TfrmAcord() override;
  static std::unique_ptr<TfrmAcord> CreateWithCaption(QWidget* owner, const QString& caption);

  // --- what the rating engine calls
  void SetButtonCaptions(const QString& ok, const QString& cancel);
  void LoadForm(const QString& folder, const QString& formName);
  void SetFieldValues(const QString& fileName);
  void GetFieldValues(const QString& fileName);
  void SetMagnification(int zoom);
  int GetMagnification() const;
  void SetReadOnlysReceiveFocus(bool value);
  void SetReadOnlysGetFormBackground(bool value);
  void SetEditMode(bool value);
  bool EditMode() const { return editMode_; }
  // True when the form has the field (case ignored); it becomes the found field.
  bool FindField(const QString& name);
  TFormField* FoundField() const { return found_; }
  bool Printed() const { return printed_; }

  // --- commands
  void ZoomIn();
  void ZoomOut();
  void PreviousPage();
  void NextPage();
  void PrintForm();
  void ImageSize();
  void TopMargin();
  void ToggleBoldFields();
  void ToggleExternalPrint();
  void OpenForm();
  void SaveForm();
  void FillWithX();
  void LoadData();

  TTVKFormViewer& Viewer() const { return *viewer_; }
  const TAcordSettings& Settings() const { return settings_; }

  // Seams for the dialogs this window asks (tests answer them; the defaults show them).
  std::function<TSaveFormAnswer(const QString&)> AskSave;
  std::function<TPrintChoice(int pageCount)> AskPrint;
  // The value dialog: true with the new value on "&Done".
  std::function<bool(const QString& caption, const QString& text, double& value)> AskValue;
  std::function<QString()> AskOpenFile;

  QPushButton* btnOK;
  QPushButton* btnCancel;
  QLineEdit* txtPreview;
  QLabel* lblText;
  QAction* mnuPrint;
  QAction* mnuOpen;
  QAction* mnuSave;
  QAction* mnuClose;
  QAction* mnuImageSize;
  QAction* mnuTopMargin;
  QAction* mnuBoldFields;
  QAction* mnuExternalPrint;
  QAction* mnuRMV1Setup;
  QAction* btnPrint;
  QAction* btnZoomIn;
  QAction* btnZoomOut;
  QAction* btnPrevPage;
  QAction* btnNextPage;
  QPushButton* btnXXX;
  QPushButton* btnLoadData;

 public slots:
  void done(int result) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // While the viewer prints: the commands that change, close or print the pages are greyed
  // (every item of the File and Options menus, the print button, OK, Cancel and the form
  // testing buttons); zoom and paging stay, and closing the window is refused.
  void HoldPageCommands(bool hold);

  TTVKFormViewer* viewer_;
  QList<QAction*> pageActions_;
  QList<QPushButton*> pageButtons_;
  TAcordSettings settings_;
  bool editMode_ = true;
  bool printed_ = false;
  bool externalPrint_ = false;
  TFormField* found_ = nullptr;
};
