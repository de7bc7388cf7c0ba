/*
 * Shows one page of a form in a scrolling viewport, lays a single editor over the selected field
 * and prints page ranges. The scroll bars hold a position in page units; ScreenMapping combines it
 * with zoom and resolution, and painting, hit tests and editor placement all use that mapping.
 * Values live in the model, whose change callback refreshes the editor and the viewport. Keys and
 * clicks lead to SelectField or SetPage, which move the editor. Print keeps events running, so
 * printing_ has to block whatever would change or free the pages meanwhile.
 */
#include "output/forms/FormViewer.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

#include "controls/ColorConvert.h"
#include "foundation/EventGuard.h"
#include "output/forms/AbortForm.h"
#include "output/forms/FieldInfo.h"
#include "output/forms/FormArtwork.h"
#include "output/forms/FormFieldEdit.h"
#include "output/forms/Requirements.h"
#include "output/print/OutputPrinter.h"
#include "output/print/PainterCanvas.h"
#include "output/print/Printer.h"

namespace {

// Page units: at zoom 100 the screen mapping puts 1000 of them on a logical inch, which makes the
// page 8 by 10.8 inches.
constexpr int kPageWidth = 8000;
constexpr int kPageHeight = 10800;

// Client pixels show Extent page units, starting with Origin at the top left corner.
struct TScreenMapping {
  QPoint Origin;
  QSize Extent;
  QSize Client;
};

// Pixels divided by dpi give inches, and an inch holds 100000 / zoom units. A client 960 pixels
// wide at 96 dpi and zoom 100 spans 10000 units. That is 2000 more than the page, so the origin
// moves to -1000 and the page stands in the middle. The height is not centred: a short page stays
// at the top.
TScreenMapping ScreenMapping(const QSize& client, int dpiX, int dpiY, int zoom, QPoint scroll) {
  TScreenMapping m;
  m.Client = client;
  m.Extent = QSize(int(std::lround(client.width() / double(dpiX) * 100000.0 / zoom)),
                   int(std::lround(client.height() / double(dpiY) * 100000.0 / zoom)));
  m.Origin = scroll;
  if (m.Extent.width() > kPageWidth) m.Origin.rx() -= (m.Extent.width() - kPageWidth) / 2;
  return m;
}

}  // namespace

TTVKFormViewer::TTVKFormViewer(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  resize(250, 150);
  draw_.InAtLeastOneRule = [this](const TFormField& field) { return model_.InAtLeastOneRule(field); };
  // Has to exist before the first UpdateScrollRanges: a scroll value that changes leads through
  // scrollContentsBy to PlaceEditor, which uses editor_ without a check.
  editor_ = new TFormFieldEdit(*this);
  editor_->hide();
  // Whatever sets a value (the form's data file, the quote, a radio button's ring, a
  // mirror), the editor on that field shows it: it lies over the field and is what the
  // agent sees and types into.
  model_.OnValueChange = [this](TFormField& field) {
    // While InChange is set the text is not written back into the editor. Otherwise the new text
    // replaces the old, and the argument tells whether the whole text was selected, which also
    // holds for an empty editor.
    if (editor_->Field() == &field && !editor_->InChange)
      editor_->ShowFieldText(editor_->selectedText() == editor_->text());
    viewport()->update();
  };
  fieldInfoAction_ = new QAction(QStringLiteral("Field &Info..."), this);
  connect(fieldInfoAction_, &QAction::triggered, this, [this] { GuardEvent([this] { ShowFieldInfo(); }); });
  // Qt emits actionTriggered before the new value is set, so value() is still the position before
  // this step. A step that only just reaches the bottom therefore scrolls, and the next one turns
  // the page.
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
    GuardEvent([this, action] {
      QScrollBar* bar = verticalScrollBar();
      if (action == QAbstractSlider::SliderSingleStepAdd && bar->value() == bar->maximum() && page_ < PageCount())
        PageDownAction();
      else if (action == QAbstractSlider::SliderSingleStepSub && bar->value() == bar->minimum() && page_ > 1)
        PageUpAction();
    });
  });
  UpdateScrollRanges();
  QCoreApplication::instance()->installEventFilter(this);
}

TTVKFormViewer::~TTVKFormViewer() = default;

// --- properties

void TTVKFormViewer::SetFormPath(const QString& path) {
  QString folder = path.isEmpty() ? QStringLiteral(".\\") : path;
  // Either slash counts as a separator: "forms/" stays as it is, "forms" becomes "forms\".
  if (!folder.endsWith(QLatin1Char('\\')) && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('\\');
  formsPath_ = folder;
}

void TTVKFormViewer::SetFormName(const QString& name) {
  // The pages a print walks are never freed under it.
  if (printing_ || (name == formName_ && !name.isEmpty())) return;
  // Case, spaces and dashes don't matter: "Rm v-1" is compared as "RMV1". The settings are made
  // before Load, so the first paint of the form already has them.
  QString compact = name.toUpper();
  compact.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
  if (compact.contains(QStringLiteral("RMV1"))) {
    SetCircleFieldFont(QStringLiteral("Arial"), 110);
    draw_.UseCircleFieldFont = true;
    enforceRequirements_ = true;
    readOnlysReceiveFocus_ = false;
    draw_.ReadOnlysGetFormBackground = true;
  }
  // The editor points to a field of the model, so it lets go before Clear removes the pages.
  editor_->Attach(nullptr);
  model_.Clear();
  // SetPage returns early when the page is already the current one. Without this reset, a new form
  // loaded while page 1 was showing would get no editor and no page event.
  page_ = 0;
  formName_ = name;
  if (!name.isEmpty()) {
    try {
      model_.Load(formsPath_, name, {loadSeperators_, boldFields_, filledCheckboxes_});
    } catch (...) {
      // The same name loads again next time.
      formName_.clear();
      viewport()->update();
      throw;
    }
    SetPage(1);
  }
  viewport()->update();
}

// The zoom is a divisor in the mapping, hence the minimum of 1. The scroll ranges come before the
// editor, because a smaller range can pull the scroll values back and PlaceEditor reads them.
void TTVKFormViewer::SetMagnification(int zoom) {
  zoom = qMax(1, zoom);
  if (zoom == magnification_) return;
  magnification_ = zoom;
  UpdateScrollRanges();
  PlaceEditor();
  viewport()->update();
  if (OnMagnifyChange) OnMagnifyChange(this, zoom);
}

void TTVKFormViewer::SetFieldBackgroundColor(quint32 color) {
  draw_.FieldBackgroundColor = color;
  viewport()->update();
}

quint32 TTVKFormViewer::EditBackgroundColor() const {
  return kit::colorToBGR(editor_->palette().color(QPalette::Base));
}

// PlaceEditor sets this colour again each time it places the editor on a field, so a colour set
// from outside lasts until then.
void TTVKFormViewer::SetEditBackgroundColor(quint32 color) {
  QPalette palette = editor_->palette();
  palette.setColor(QPalette::Base, kit::colorFromBGR(color));
  editor_->setPalette(palette);
}

void TTVKFormViewer::SetReadOnly(bool value) {
  readOnly_ = value;
  for (TFormField* field : model_.Fields()) field->ReadOnlyFlag = value;
}

void TTVKFormViewer::SetReadOnlysReceiveFocus(bool value) {
  readOnlysReceiveFocus_ = value;
  viewport()->update();
}

void TTVKFormViewer::SetReadOnlysGetFormBackground(bool value) {
  draw_.ReadOnlysGetFormBackground = value;
  viewport()->update();
}

void TTVKFormViewer::SetFormVisible(bool value) {
  formVisible_ = value;
  viewport()->update();
}

// Changes the fields loaded now; forms loaded later get the flag through the options SetFormName
// hands to Load. PlaceEditor builds its own font and reads boldFields_ again.
void TTVKFormViewer::SetBoldFields(bool value) {
  boldFields_ = value;
  for (TFormField* field : model_.Fields()) field->Bold = value;
  QFont font = editor_->font();
  font.setBold(value);
  editor_->setFont(font);
  viewport()->update();
}

void TTVKFormViewer::SetCircleFieldFont(const QString& name, int height) {
  draw_.CircleFieldFontName = name;
  draw_.CircleFieldFontHeight = height;
}

void TTVKFormViewer::SetUseCircleFieldFont(bool value) {
  draw_.UseCircleFieldFont = value;
  viewport()->update();
}

void TTVKFormViewer::SetHighlightRequiredFields(bool value) {
  draw_.HighlightRequiredFields = value;
  viewport()->update();
}

void TTVKFormViewer::SetFilledCheckboxes(bool value) {
  filledCheckboxes_ = value;
  for (TFormField* field : model_.Fields()) field->Filled = value;
}

void TTVKFormViewer::SetOnEnterField(TFieldEvent handler) { editor_->OnEnterField = std::move(handler); }
void TTVKFormViewer::SetOnExitField(TFieldEvent handler) { editor_->OnExitField = std::move(handler); }

// --- mapping and scrolling

double TTVKFormViewer::UnitsPerPixelX() const { return 100000.0 / (logicalDpiX() * double(magnification_)); }
double TTVKFormViewer::UnitsPerPixelY() const { return 100000.0 / (logicalDpiY() * double(magnification_)); }

// Scroll values are page units, not pixels. A viewport 400 pixels high at 96 dpi and zoom 100
// shows 4166 units, so the vertical range is 0 to 6834; when everything fits the range is just 0.
// A page step leaves 20 pixels of the old view visible, and the lower limit of 1 keeps the steps
// positive in a viewport smaller than that.
void TTVKFormViewer::UpdateScrollRanges() {
  const QSize client = viewport()->size();
  const int width = int(client.width() * UnitsPerPixelX());
  const int height = int(client.height() * UnitsPerPixelY());
  horizontalScrollBar()->setRange(0, qMax(0, 8010 - width));
  verticalScrollBar()->setRange(0, qMax(0, 11000 - height));
  horizontalScrollBar()->setSingleStep(qMax(1, int(20 * UnitsPerPixelX())));
  verticalScrollBar()->setSingleStep(qMax(1, int(20 * UnitsPerPixelY())));
  horizontalScrollBar()->setPageStep(qMax(1, int((client.width() - 20) * UnitsPerPixelX())));
  verticalScrollBar()->setPageStep(qMax(1, int((client.height() - 20) * UnitsPerPixelY())));
}

QRect TTVKFormViewer::DeviceRect(const QRect& pageRect) const {
  const TScreenMapping m = ScreenMapping(viewport()->size(), logicalDpiX(), logicalDpiY(), magnification_,
                                         {horizontalScrollBar()->value(), verticalScrollBar()->value()});
  const auto x = [&](int v) { return int(std::lround((v - m.Origin.x()) * double(m.Client.width()) / m.Extent.width())); };
  const auto y = [&](int v) {
    return int(std::lround((v - m.Origin.y()) * double(m.Client.height()) / m.Extent.height()));
  };
  // QRect's right and bottom are the last units inside. The edge after them is mapped and one
  // pixel taken off again, so fields that touch on the page also touch on the screen, without gap
  // or overlap.
  return QRect(QPoint(x(pageRect.left()), y(pageRect.top())), QPoint(x(pageRect.right() + 1) - 1, y(pageRect.bottom() + 1) - 1));
}

// The inverse of DeviceRect for one point. With a viewport 960 pixels wide at 96 dpi and zoom 100
// the origin is -1000, so pixel 96 gives 1000 - 1000 = page unit 0, the left edge of the page.
QPoint TTVKFormViewer::PagePoint(const QPoint& devicePoint) const {
  const TScreenMapping m = ScreenMapping(viewport()->size(), logicalDpiX(), logicalDpiY(), magnification_,
                                         {horizontalScrollBar()->value(), verticalScrollBar()->value()});
  return QPoint(m.Origin.x() + int(std::floor(devicePoint.x() * double(m.Extent.width()) / m.Client.width())),
                m.Origin.y() + int(std::floor(devicePoint.y() * double(m.Extent.height()) / m.Client.height())));
}

// The distances are not used: the page is painted anew from the scroll values, and the editor,
// which is placed in pixels, has to be moved along with its field.
void TTVKFormViewer::scrollContentsBy(int, int) {
  PlaceEditor();
  viewport()->update();
}

void TTVKFormViewer::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRanges();
  PlaceEditor();
}

// --- drawing

TFormDrawContext TTVKFormViewer::ScreenContext() const {
  // Works on a copy, so the screen's settings don't get into draw_, which PrintPage copies too.
  TFormDrawContext context = draw_;
  context.Print = false;
  context.UnitsPerDevicePixel = UnitsPerPixelX();
  return context;
}

void TTVKFormViewer::PaintPage(QPainter& painter, const QSize& clientSize, int dpiX, int dpiY) {
  if (magnification_ == 0 || clientSize.isEmpty()) return;
  const TScreenMapping m = ScreenMapping(clientSize, dpiX, dpiY, magnification_,
                                         {horizontalScrollBar()->value(), verticalScrollBar()->value()});
  TPainterCanvas canvas(&painter);
  canvas.SetMapping(m.Origin, m.Extent, QPoint(0, 0), m.Client);
  canvas.Brush = TBrush{Qt::white, TBrushStyle::bsSolid};
  // Painted before the checks below, so a hidden or missing form still shows a blank sheet. The
  // sheet reaches 250 units past the page on both sides.
  canvas.FillRect(QRect(QPoint(-250, 0), QPoint(8250 - 1, 11000 - 1)));
  TFormPage* page = model_.Page(page_);
  if (!formVisible_ || !page) return;
  TFormDrawContext context = ScreenContext();
  // Taken from the size and resolution passed in, which need not be the widget's own when a
  // picture of the page is made.
  context.UnitsPerDevicePixel = m.Extent.width() / double(m.Client.width());
  for (const auto& graphic : page->Graphics) {
    // The printer draws these same objects. A repaint can run from processEvents in the middle of
    // a print, so both sides set the flags just before each Draw.
    graphic->Printing = false;
    graphic->OutsideOutput = false;
    graphic->Draw(canvas, context);
  }
}

void TTVKFormViewer::paintEvent(QPaintEvent*) {
  GuardEvent([this] {
    QPainter painter(viewport());
    PaintPage(painter, viewport()->size(), logicalDpiX(), logicalDpiY());
  });
}

// --- pages and fields

void TTVKFormViewer::SetPage(int n) {
  // Page 0 means that no form is loaded. Otherwise n is brought into range: asking for page 9 of 3
  // shows page 3.
  if (PageCount() == 0) {
    page_ = 0;
    return;
  }
  n = qBound(1, n, PageCount());
  if (n == page_) return;
  page_ = n;
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  // Noted before the editor is detached, so that the focus can pass to the new page's first field,
  // or to the viewer itself when that page has none to offer.
  const bool editorFocused = editor_->hasFocus();
  editor_->Attach(nullptr);
  const auto canFocus = [this](const TFormField& field) { return CanFocus(field); };
  if (TFormField* field = model_.FirstFocusableOn(page_, canFocus)) {
    editor_->Attach(field);
    if (editorFocused) editor_->setFocus();
  } else if (editorFocused) {
    setFocus();
  }
  if (OnPageChange) OnPageChange(this, page_);
  viewport()->update();
}

void TTVKFormViewer::SetValue(TFormField& field, const QString& text) { model_.SetValue(field, text); }

TFormField* TTVKFormViewer::FieldAtPoint(const QPoint& devicePoint) const {
  TFormPage* page = model_.Page(page_);
  if (magnification_ == 0 || !page) return nullptr;
  const QPoint point = PagePoint(devicePoint);
  // Where fields overlap, the first one in the page's order wins.
  for (TFormField* field : page->Fields)
    if (field->Bounds.contains(point)) return field;
  return nullptr;
}

TAcordFormUserImage* TTVKFormViewer::GraphicAtPoint(const QPoint& devicePoint) const {
  TFormPage* page = model_.Page(page_);
  if (magnification_ == 0 || !page) return nullptr;
  const QPoint point = PagePoint(devicePoint);
  for (const auto& graphic : page->Graphics)
    if (auto* image = dynamic_cast<TAcordFormUserImage*>(graphic.get()); image && image->Bounds.contains(point))
      return image;
  return nullptr;
}

void TTVKFormViewer::FocusNextField() { SelectNextField(!(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)); }

void TTVKFormViewer::SelectNextField(bool forward) {
  const auto canFocus = [this](const TFormField& field) { return CanFocus(field); };
  // When the model finds no field, the editor stays where it is.
  if (TFormField* field = model_.FindFocusable(editor_->Field(), page_, forward, true, canFocus)) SelectField(field);
}

// A null field, or one that can't take the focus, only detaches the editor. For others the page
// and the scroll position are settled before the editor is placed, as its place depends on both.
void TTVKFormViewer::SelectField(TFormField* field) {
  if (!field || !CanFocus(*field)) {
    editor_->Attach(nullptr);
    return;
  }
  const int page = model_.PageOf(field);
  // SetPage scrolls to the top and attaches the page's first focusable field, so it must come
  // before the scrolling and the Attach below.
  if (page != page_) SetPage(page);
  // Scrolls no further than needed. A field starting at or above the view's top is brought to the
  // top. One that ends below the view is brought to its lower edge: with the view at 0, 4000 units
  // high, and a field from 5000 to 5200, the bar goes to 1200.
  const auto scrollAxis = [](QScrollBar* bar, int low, int high, int view) {
    const int current = bar->value();
    const int top = low;
    const int bottom = high - view;
    if (top <= current) bar->setValue(top);
    else if (bottom > current && bottom < top) bar->setValue(bottom);
  };
  scrollAxis(verticalScrollBar(), field->Bounds.top(), field->Bounds.bottom() + 1,
             int(viewport()->height() * UnitsPerPixelY()));
  scrollAxis(horizontalScrollBar(), field->Bounds.left(), field->Bounds.right() + 1,
             int(viewport()->width() * UnitsPerPixelX()));
  viewport()->update();
  if (editor_->Field() != field) editor_->Attach(field);
  PlaceEditor();
  editor_->show();
  editor_->setFocus();
}

void TTVKFormViewer::PlaceEditor() {
  TFormField* field = editor_->Field();
  if (!field) return;
  const QRect device = DeviceRect(field->Bounds);
  const int d = qMax(1, int(std::lround((field->Bounds.height() + 3) / UnitsPerPixelY())));
  const int height = qMax(d, minEditSize_);
  int width = device.width();
  // Narrow fields get a wider editor when the text height is below minEditSize_: with d = 10, a
  // minimum of 15 and a width of 40 it becomes 40 * 15 / 10 = 60 pixels. The height stays d.
  if ((field->Kind == TFieldKind::Text || field->Kind == TFieldKind::Circle || field->NameView) && width < 50)
    width = width * height / d;
  width = qMin(width, viewport()->width());
  // With no width, the editor leaves the circle drawn on the page uncovered while it stays
  // attached to the field.
  if (field->Kind == TFieldKind::Circle) width = 0;
  QFont font(QStringLiteral("Courier New"));
  font.setPixelSize(d);
  font.setBold(boldFields_);
  editor_->setFont(font);
  editor_->setGeometry(device.left(), device.top(), width, d);
  editor_->setReadOnly(field->IsReadOnly() || field->NameView || printing_);
  // The order of the tests decides: a filled box that has a value is black, even if it is
  // required, and a circle is white. The colour for required fields applies to the rest, and only
  // while highlighting is on.
  quint32 color = draw_.FieldBackgroundColor;
  if (field->IsCheckLike() && !field->Value.isEmpty() && filledCheckboxes_) color = 0x000000;
  else if (field->Kind == TFieldKind::Circle) color = 0xFFFFFF;
  else if (draw_.HighlightRequiredFields && (field->Required || model_.InAtLeastOneRule(*field))) color = 0xFFE0FF;
  SetEditBackgroundColor(color);
}

void TTVKFormViewer::ClickField(TFormField& field) {
  // Attached before the value changes, so that the model's callback and ShowFieldText below act on
  // this field.
  if (editor_->Field() != &field) editor_->Attach(&field);
  if (printing_) {
    // The click still moves to the field; it changes nothing on the pages being printed.
  } else if (field.IsCheckLike()) {
    // Anything but blanks counts as checked: "X" becomes empty, and an empty or blank value
    // becomes "X".
    model_.SetValue(field, field.Value.trimmed().isEmpty() ? QStringLiteral("X") : QString());
    editor_->ShowFieldText(true);
  } else if (field.Kind == TFieldKind::Circle) {
    model_.SetCircled(field, !field.Circled);
  }
  // Comes after the change, because PlaceEditor picks the editor's colour from the field's value.
  SelectField(&field);
  viewport()->update();
}

void TTVKFormViewer::ToggleNameView() {
  if (printing_) return;
  model_.SetNameView(!model_.NameView());
  editor_->ShowFieldText(true);
  viewport()->update();
}

void TTVKFormViewer::mouseReleaseEvent(QMouseEvent* event) {
  GuardEvent([this, event] {
    if (event->button() != Qt::LeftButton) return;
    TFormField* field = FieldAtPoint(event->position().toPoint());
    // The same test as CanFocus. A read-only field that fails it is treated as bare page: the
    // editor is detached, and an image under the pointer can take the click.
    if (field && (!field->IsReadOnly() || readOnlysReceiveFocus_)) {
      ClickField(*field);
      return;
    }
    editor_->Attach(nullptr);
    if (OnUserImageClick)
      if (TAcordFormUserImage* image = GraphicAtPoint(event->position().toPoint())) OnUserImageClick(this, image);
  });
}

void TTVKFormViewer::mouseMoveEvent(QMouseEvent* event) { QAbstractScrollArea::mouseMoveEvent(event); }

void TTVKFormViewer::ShowFieldInfo() {
  // Set by the last context menu event, and null unless that one met a field in name view.
  if (!infoField_) return;
  if (!fieldInfo_) fieldInfo_ = new TFieldInfo(this);
  fieldInfo_->ShowField(*infoField_);
}

bool TTVKFormViewer::event(QEvent* event) {
  // QWidget's own event handling uses Tab to move the focus between widgets before keyPressEvent
  // is called, so Tab has to be caught here to move between fields.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      bool handled = false;
      GuardEvent([&] { handled = HandleKey(key); });
      if (handled) return true;
    }
  }
  if (event->type() == QEvent::ContextMenu) {
    auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    // The position is relative to the viewer with its frame, while FieldAtPoint expects viewport
    // coordinates.
    infoField_ = model_.NameView() ? FieldAtPoint(viewport()->mapFrom(this, menuEvent->pos())) : nullptr;
    if (infoField_) {
      QMenu menu(this);
      menu.addAction(fieldInfoAction_);
      menu.exec(menuEvent->globalPos());
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

bool TTVKFormViewer::HandleKey(QKeyEvent* event) {
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      if (event->modifiers() & Qt::ControlModifier) {
        editor_->Attach(nullptr);
        setFocus();
        focusNextPrevChild(shift);
        return true;
      }
      // Qt usually delivers Shift+Tab as Key_Backtab, so either sign means backwards.
      SelectNextField(!(shift || event->key() == Qt::Key_Backtab));
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      SelectNextField(!shift);
      return true;
    case Qt::Key_PageDown:
      PageDownAction();
      return true;
    case Qt::Key_PageUp:
      PageUpAction();
      return true;
    case Qt::Key_F2:
      f2Down_ = true;
      return true;
    // F8 toggles the name view only while F2 is held, but it is consumed in either case.
    case Qt::Key_F8:
      if (f2Down_) ToggleNameView();
      return true;
    default:
      return false;
  }
}

void TTVKFormViewer::keyPressEvent(QKeyEvent* event) {
  bool handled = false;
  GuardEvent([&] { handled = HandleKey(event); });
  if (!handled) QAbstractScrollArea::keyPressEvent(event);
}

bool TTVKFormViewer::eventFilter(QObject* watched, QEvent* event) {
  // F2's release goes to whatever has the focus (the field editor, another window), or
  // to another program when this one loses the keyboard: either way F2 is up again.
  if (event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // A held key can send repeated releases; those don't count, or F2 would seem to be up while it
    // is still pressed.
    if (key->key() == Qt::Key_F2 && !key->isAutoRepeat()) f2Down_ = false;
  } else if (event->type() == QEvent::ApplicationDeactivate) {
    f2Down_ = false;
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

void TTVKFormViewer::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  GuardEvent([this] {
    // The focus goes on to the field the editor is on, so typing reaches it.
    if (TFormField* field = editor_->Field()) {
      SelectField(field);
      return;
    }
    if (!model_.Page(page_)) return;
    const auto canFocus = [this](const TFormField& field) { return CanFocus(field); };
    if (TFormField* field = model_.FindFocusable(nullptr, page_, true, false, canFocus)) SelectField(field);
  });
}

// Scrolls within the page while some of it lies below the view, and otherwise turns to the next
// page; on the last page nothing happens.
void TTVKFormViewer::PageDownAction() {
  QScrollBar* bar = verticalScrollBar();
  const int view = int(viewport()->height() * UnitsPerPixelY());
  // The lower edge before scrolling. The loop looks for the first field that starts below it, that
  // is, one the old view did not show at all; SelectField may then adjust the scroll position
  // again.
  const int bottom = bar->value() + view;
  if (bottom < kPageHeight && bar->value() < bar->maximum()) {
    bar->setValue(bar->value() + bar->pageStep());
    if (TFormPage* page = model_.Page(page_))
      for (TFormField* field : page->Fields)
        if (field->Bounds.top() > bottom && CanFocus(*field)) {
          SelectField(field);
          break;
        }
    return;
  }
  if (page_ < PageCount()) SetPage(page_ + 1);
}

void TTVKFormViewer::PageUpAction() {
  QScrollBar* bar = verticalScrollBar();
  // The upper edge before scrolling; walking the fields backwards finds the last one that lay
  // wholly above it.
  const int top = bar->value();
  if (top > 0) {
    bar->setValue(top - bar->pageStep());
    if (TFormPage* page = model_.Page(page_))
      for (auto it = page->Fields.rbegin(); it != page->Fields.rend(); ++it)
        if ((*it)->Bounds.bottom() < top && CanFocus(**it)) {
          SelectField(*it);
          break;
        }
    return;
  }
  if (page_ <= 1) return;
  editor_->Attach(nullptr);
  const auto canFocus = [this](const TFormField& field) { return CanFocus(field); };
  TFormField* last = model_.LastFocusableOn(page_ - 1, canFocus);
  SetPage(page_ - 1);
  // SetPage leaves the view at the top with the first field attached. Coming from the page after
  // it, the view goes to the bottom and the last field is selected instead.
  bar->setValue(bar->maximum());
  if (last) SelectField(last);
}

// --- printing

void TTVKFormViewer::PrintPage(TTVKOutputCanvas& output, TCanvas& canvas, int pageNumber, double scale, QPoint offset,
                               bool outside, const std::function<bool()>& aborted) {
  // The whole page is fitted to the device's resolution times the scale. On a device 4800 pixels
  // wide at scale 1, a pixel covers 8000 / 4800 = 1.67 units. The offset enters the origin with a
  // minus sign, so an x offset of 200 moves the page 120 pixels to the right. This local hides the
  // widget's viewport() in the rest of the method.
  const QSize viewport(int(std::lround(output.DeviceHorzRes() * scale)), int(std::lround(output.DeviceVertRes() * scale)));
  canvas.SetMapping(QPoint(-offset.x(), -offset.y()), QSize(kPageWidth, kPageHeight), QPoint(0, 0), viewport);
  TFormDrawContext context = draw_;
  context.Print = true;
  context.OutsideOutput = outside;
  context.FieldsOnly = printFormFieldsOnly_;
  context.UnitsPerDevicePixel = viewport.width() > 0 ? kPageWidth / double(viewport.width()) : 1.0;
  TFormPage* page = model_.Page(pageNumber);
  if (!page) return;
  for (const auto& graphic : page->Graphics) {
    // Lets the progress window's cancel and screen repaints through between graphics. A cancel can
    // arrive right here, so it is tested before anything more is drawn.
    QCoreApplication::processEvents();
    if (aborted()) return;
    graphic->Printing = true;
    graphic->OutsideOutput = outside;
    if (auto* field = dynamic_cast<TFormField*>(graphic.get())) {
      field->FieldsOnly = printFormFieldsOnly_;
      field->Draw(canvas, context);
      field->FieldsOnly = false;
    } else if (!printFormFieldsOnly_) {
      graphic->Draw(canvas, context);
    }
    graphic->Printing = false;
    graphic->OutsideOutput = false;
  }
}

void TTVKFormViewer::SetPrinting(bool printing) {
  printing_ = printing;
  PlaceEditor();  // read-only while printing
  emit PrintingChanged(printing);
}

bool TTVKFormViewer::Print(int first, int last) {
  // One job at a time: a print asked for while one runs is refused.
  if (printing_) return false;
  const int count = PageCount();
  // With 3 pages, (0, 0) becomes 1 to 3 and (2, 9) becomes 2 to 3, while (5, 5) is refused below.
  // Without a form the count is 0, so last becomes 0 and the range is refused too.
  if (first <= 0) first = 1;
  if (last <= 0 || last > count) last = count;
  // A range that holds no page starts no job.
  if (first > count || first > last) {
    outside_ = nullptr;
    return false;
  }
  // The host's output holds its own scale and offsets for this print only.
  const bool outside = outside_ != nullptr;
  const double scale = outside ? 0.99 : printScale_;
  const QPoint offset = outside ? QPoint(200, 150) : QPoint(printX_, printY_);

  std::unique_ptr<TTVKOutputPrinter> printer;
  TTVKOutputCanvas* output = outside_;
  // Declared after printer, so it is destroyed first: its cancel callback keeps a plain pointer to
  // that output.
  std::unique_ptr<TAbortForm> progress;
  if (!output) {
    printer = printDevice_ ? std::make_unique<TTVKOutputPrinter>(*printDevice_) : std::make_unique<TTVKOutputPrinter>();
    printer->SetDocumentTitle(formName_);
    output = printer.get();
    progress = std::make_unique<TAbortForm>(last - first + 1, [output] { output->Abort(); }, this);
    progress->show();
  }
  SetPrinting(true);
  // Runs on the normal way out and on an exception. If printing_ stayed set, each later print and
  // form load would be refused. The host's output is forgotten here, as it serves one print.
  const auto finish = [&] {
    SetPrinting(false);
    progress.reset();
    outside_ = nullptr;
  };
  bool sent = false;
  try {
    output->BeginDoc();
    const auto aborted = [output] { return output->Aborted(); };
    for (int n = first; n <= last; ++n) {
      QCoreApplication::processEvents();
      if (aborted()) break;
      if (progress) progress->SetPage(n - first + 1);
      PrintPage(*output, *output->Canvas(), n, scale, offset, outside, aborted);
      if (aborted()) break;
      // Called between pages only, so three pages take two calls and no empty sheet follows. The
      // test above keeps a cancelled job from starting another page.
      if (n < last) output->NewPage();
    }
    // A cancelled job skips EndDoc and is reported as not sent.
    if (!output->Aborted()) {
      if (output->IsPrinter()) output->Canvas()->ResetMapping();
      output->EndDoc();
      sent = true;
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return sent;
}

bool TTVKFormViewer::PrintWithSettings(const FormPrintSettings& settings) {
  const double savedScale = printScale_;
  const int savedX = printX_, savedY = printY_;
  const bool savedFieldsOnly = printFormFieldsOnly_;
  // An offset of 0.25 becomes 250 page units.
  printX_ = int(std::lround(settings.XOffset * 1000));
  printY_ = int(std::lround(settings.YOffset * 1000));
  printScale_ = settings.Scale;
  printFormFieldsOnly_ = settings.FieldsOnly;
  // Print reads these members, so they are replaced for this call and put back on both ways out,
  // including an exception.
  const auto restore = [&] {
    printScale_ = savedScale;
    printX_ = savedX;
    printY_ = savedY;
    printFormFieldsOnly_ = savedFieldsOnly;
  };
  bool sent = false;
  try {
    if (settings.AllSelected()) {
      sent = Print(0, 0);
    } else {
      for (int n = 1; n <= PageCount(); ++n)
        if (settings.IsSelected(n)) sent = Print(n, n) || sent;
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return sent;
}

bool TTVKFormViewer::CheckRequirements() {
  // Also the way out after the user has chosen to ignore the requirements: that choice clears this
  // flag, so later checks pass at once.
  if (!enforceRequirements_) return true;
  TFormModel::TRequirement unmet;
  if (!model_.FindUnmetRequirement(unmet)) return true;
  QString message;
  QStringList names;
  // Without a rule, a single field or a radio group is unfinished and one name is shown; a rule
  // lists all its fields.
  if (!unmet.Rule) {
    message = unmet.Radio ? QStringLiteral("Printing can't be performed because one or more of the items related to "
                                           "the following field needs to be completed:")
                          : QStringLiteral("Printing can't be performed because you need to complete the following field:");
    names << unmet.Field->DisplayName();
  } else {
    message = unmet.Rule->KindText();
    for (const TFormField* field : unmet.Rule->Fields) names << field->DisplayName();
  }
  bool ignore = false;
  if (RequirementsPrompt) {
    // The ignore choice counts only when the prompt is accepted; closing it any other way leaves
    // enforcement on.
    if (RequirementsPrompt(message, names, ignore)) enforceRequirements_ = !ignore;
  } else {
    TfrmRequirements window(message, names, this);
    if (window.exec() == QDialog::Accepted) enforceRequirements_ = !window.IgnoreRequirements();
  }
  // Stays on after this check, so the required fields remain marked while the agent completes
  // them.
  if (!draw_.HighlightRequiredFields) SetHighlightRequiredFields(true);
  if (!unmet.Rule) {
    if (!enforceRequirements_) return true;
    SelectField(unmet.Field);
    return false;
  }
  if (unmet.Field) SelectField(unmet.Field);
  return false;
}
