#pragma once
// The fillable form viewer: one form page at a time at a chosen magnification, its fields
// edited in place, printed through the page writer. The form itself (pages, fields, rules
// and the value rule) is a TFormModel the viewer owns.
#include <QAbstractScrollArea>
#include <QPointer>
#include <functional>
#include <memory>

#include "output/forms/FormDrawContext.h"
#include "output/forms/FormModel.h"
#include "output/forms/FormPrintSettings.h"

class IPrintDevice;
class QAction;
class TAcordFormUserImage;
class TCanvas;
class TFieldInfo;
class TFormFieldEdit;
class TTVKOutputCanvas;

class TTVKFormViewer : public QAbstractScrollArea {
  Q_OBJECT
 public:
  using TFieldEvent = std::function<void(QObject* sender, TFormField* field)>;

  explicit TTVKFormViewer(QWidget* parent = nullptr);
  ~TTVKFormViewer() override;

  // --- properties
  const QString& FormsPath() const { return formsPath_; }
  // An empty folder is the current folder; a separator is added when missing.
  void SetFormPath(const QString& path);
  const QString& FormName() const { return formName_; }
  // Loads the form (nothing when it is the form loaded now); errors pass on with no
  // half-built form left.
  virtual void SetFormName(const QString& name);
  int Magnification() const { return magnification_; }
  // At least 1.
  virtual void SetMagnification(int zoom);
  quint32 FieldBackgroundColor() const { return draw_.FieldBackgroundColor; }
  void SetFieldBackgroundColor(quint32 color);
  quint32 EditBackgroundColor() const;
  void SetEditBackgroundColor(quint32 color);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value);
  bool ReadOnlysReceiveFocus() const { return readOnlysReceiveFocus_; }
  void SetReadOnlysReceiveFocus(bool value);
  bool ReadOnlysGetFormBackground() const { return draw_.ReadOnlysGetFormBackground; }
  void SetReadOnlysGetFormBackground(bool value);
  bool FormVisible() const { return formVisible_; }
  void SetFormVisible(bool value);
  int MinEditSize() const { return minEditSize_; }
  void SetMinEditSize(int value) { minEditSize_ = value; }
  bool BoldFields() const { return boldFields_; }
  void SetBoldFields(bool value);
  bool EnforceRequirements() const { return enforceRequirements_; }
  void SetEnforceRequirements(bool value) { enforceRequirements_ = value; }
  void SetCircleFieldFont(const QString& name, int height);
  const QString& CircleFieldFontName() const { return draw_.CircleFieldFontName; }
  int CircleFieldFontHeight() const { return draw_.CircleFieldFontHeight; }
  bool UseCircleFieldFont() const { return draw_.UseCircleFieldFont; }
  void SetUseCircleFieldFont(bool value);
  bool HighlightRequiredFields() const { return draw_.HighlightRequiredFields; }
  void SetHighlightRequiredFields(bool value);
  bool FilledCheckboxes() const { return filledCheckboxes_; }
  void SetFilledCheckboxes(bool value);
  bool PrintFormFieldsOnly() const { return printFormFieldsOnly_; }
  void SetPrintFormFieldsOnly(bool value) { printFormFieldsOnly_ = value; }
  bool LoadSeperators() const { return loadSeperators_; }
  void SetLoadSeperators(bool value) { loadSeperators_ = value; }

  std::function<void(QObject*, int)> OnPageChange;
  std::function<void(QObject*, int)> OnMagnifyChange;
  TFieldEvent OnModifyField;
  std::function<void(QObject*, TAcordFormUserImage*)> OnUserImageClick;
  void SetOnEnterField(TFieldEvent handler);
  void SetOnExitField(TFieldEvent handler);

  // --- pages and fields
  TFormModel& Model() { return model_; }
  int PageCount() const { return model_.PageCount(); }
  int CurrentPage() const { return page_; }
  TFormPage* Page(int n) const { return model_.Page(n); }
  virtual void SetPage(int n);
  TFormField* FindField(const QString& name) const { return model_.FindField(name); }
  void SetValue(TFormField& field, const QString& text);
  bool CanFocus(const TFormField& field) const { return !field.IsReadOnly() || readOnlysReceiveFocus_; }
  // Selects the next field that can take the focus (the previous one while Shift is held).
  virtual void FocusNextField();
  void SelectNextField(bool forward);
  // Shows the field's page, scrolls it into view and attaches the editor.
  void SelectField(TFormField* field);
  TFormFieldEdit& Editor() const { return *editor_; }
  virtual TFormField* FieldAtPoint(const QPoint& devicePoint) const;
  virtual TAcordFormUserImage* GraphicAtPoint(const QPoint& devicePoint) const;
  void ToggleNameView();

  // --- drawing
  // Paints the current page as the screen shows it into a device of that size and
  // resolution (the widget's paint, and pictures of the page).
  void PaintPage(QPainter& painter, const QSize& clientSize, int dpiX, int dpiY);

  // --- printing
  double PrintScale() const { return printScale_; }
  void SetPrintScale(double scale) { printScale_ = scale; }
  int PrintXOffset() const { return printX_; }
  int PrintYOffset() const { return printY_; }
  void SetPrintXOffset(int offset) { printX_ = offset; }
  void SetPrintYOffset(int offset) { printY_ = offset; }
  // The device the printer output uses (default: the process-wide printer).
  void SetPrintDevice(IPrintDevice* device) { printDevice_ = device; }
  // A host's outside output for the next print only.
  void SetOutsideOutput(TTVKOutputCanvas* output) { outside_ = output; }
  // Prints pages first to last (0: from the first, to the last); none when first lies
  // beyond last or the page count. True when the pages went out (not cancelled).
  // While a print runs the pages stay as they are: another print, loading another form and
  // the agent's changes to fields (typing, clicks on boxes, the name view) are refused;
  // moving between fields and pages and zooming go on.
  bool Print(int first, int last);
  bool PrintWithSettings(const FormPrintSettings& settings);
  bool Printing() const { return printing_; }
  // Whether printing may go on: required fields and rules (shows the requirements window).
  bool CheckRequirements();
  // Whether the requirements window would show (tests, and hosts that ask first).
  std::function<bool(const QString& message, const QStringList& fields, bool& ignore)> RequirementsPrompt;

  // Key handling shared with the editor; true when consumed.
  bool HandleKey(QKeyEvent* event);
  void PageDownAction();
  void PageUpAction();

 signals:
  // A print starts (true) or has ended (false): the host holds its own commands meanwhile.
  void PrintingChanged(bool printing);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  friend class TFormFieldEdit;
  void UpdateScrollRanges();
  // Page units per device pixel on the screen, across and down.
  double UnitsPerPixelX() const;
  double UnitsPerPixelY() const;
  QRect DeviceRect(const QRect& pageRect) const;
  QPoint PagePoint(const QPoint& devicePoint) const;
  void PlaceEditor();
  void ClickField(TFormField& field);
  TFormDrawContext ScreenContext() const;
  void PrintPage(TTVKOutputCanvas& output, TCanvas& canvas, int pageNumber, double scale, QPoint offset,
                 bool outside, const std::function<bool()>& aborted);
  void ShowFieldInfo();
  void SetPrinting(bool printing);

  TFormModel model_;
  TFormDrawContext draw_;
  QString formsPath_ = QStringLiteral(".\\");
  QString formName_;
  int magnification_ = 100;
  int page_ = 0;
  bool readOnly_ = false;
  bool readOnlysReceiveFocus_ = false;
  bool formVisible_ = true;
  int minEditSize_ = 15;
  bool boldFields_ = false;
  bool enforceRequirements_ = false;
  bool filledCheckboxes_ = false;
  bool printFormFieldsOnly_ = false;
  bool loadSeperators_ = false;
  double printScale_ = 1.0;
  int printX_ = 0;
  int printY_ = 0;
  bool printing_ = false;
  bool f2Down_ = false;
  IPrintDevice* printDevice_ = nullptr;
  TTVKOutputCanvas* outside_ = nullptr;
  TFormFieldEdit* editor_;
  TFieldInfo* fieldInfo_ = nullptr;
  QAction* fieldInfoAction_;
  TFormField* infoField_ = nullptr;
};
