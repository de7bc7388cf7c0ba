/*
 * Draws and operates the list: the model holds rows, selection, sorting and columns, and this view
 * turns its callbacks into repaints and scroll bar settings, and mouse and key input into model
 * calls. Painting runs header first, then the visible rows through the draw parts, whose order
 * matters because the first is taken as the image. A header press either starts a column resize or
 * presses a button, and move and release finish what it began. Changes between BeginUpdate and
 * EndUpdate are gathered into one repaint. Top row and vertical bar update each other under
 * syncingScroll_, which stops the echo.
 */
#include "controls/PZCustomListView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "foundation/EventGuard.h"
#include "controls/LVImagePart.h"
#include "controls/LVLabelPart.h"
#include "controls/PZEllipsis.h"
#include "controls/SystemColor.h"
#include "controls/WinKeyCode.h"

namespace {

// Width in pixels of the resize zone inside a column's right edge, used by DividerAt.
constexpr int DividerGrip = 8;

// Side of the sort triangle: ascent less descent, made odd.
int indicatorSide(const QFontMetrics& fm) {
  // Odd, so that the tip falls on the middle pixel: ascent 12 and descent 4 give 8, then 7.
  int s = fm.ascent() - fm.descent();
  if (s % 2 == 0) --s;
  return std::max(3, s);
}

}  // namespace

TPZCustomListView::TPZCustomListView(QWidget* parent)
    : QAbstractScrollArea(parent), background_(this, {100}), color_(kit::clWindow), headerColor_(kit::clBtnFace) {
  resize(100, 100);
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);
  // Qt does not erase the viewport first, so PaintHeader and PaintRows must cover it themselves.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(true);
  // The row height follows the font: 13 pixels give 13 * 164 / 100 = 21. QFontInfo has a pixel
  // size for fonts set in points too.
  itemHeight_ = std::max(1, QFontInfo(font()).pixelSize() * 164 / 100);
  model_.OnChanged = [this] { Repaint(); };
  model_.OnRowChanged = [this](int row) {
    // Only that row is repainted; inside an update the row is not remembered, and EndUpdate
    // repaints everything.
    if (updateCount_ > 0)
      repaintPending_ = true;
    else
      viewport()->update(RowRect(row));
  };
  model_.OnRowCountChanged = [this] { UpdateScrollBars(); };
  model_.OnTopRowChanged = [this] {
    // A change that came from the bar itself is not written back to it, but the repaint is still
    // needed.
    if (!syncingScroll_) {
      syncingScroll_ = true;
      verticalScrollBar()->setValue(model_.TopRow());
      syncingScroll_ = false;
    }
    Repaint();
  };
  model_.OnHorizontalStep = [this](int step) { SetLeftOffset(leftOffset_ + step); };
  model_.Columns().OnChanged = [this] {
    UpdateScrollBars();
    Repaint();
  };
  background_.OnChange = [this] { Repaint(); };
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (syncingScroll_) return;
    // The flag is on while the model reports back, so OnTopRowChanged leaves the bar alone.
    syncingScroll_ = true;
    model_.SetTopRow(value);
    syncingScroll_ = false;
  });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) { SetLeftOffset(value); });
  verticalScrollBar()->setTracking(true);
  horizontalScrollBar()->setTracking(true);
  SetScrollBars(TPZScrollStyle::ssBoth);
  CreateDrawParts();
  UpdateScrollBars();
}

TPZCustomListView::~TPZCustomListView() {
  model_.OnChanged = nullptr;
  model_.OnRowChanged = nullptr;
  model_.OnRowCountChanged = nullptr;
  model_.OnTopRowChanged = nullptr;
  model_.Columns().OnChanged = nullptr;
  background_.OnChange = nullptr;
}

void TPZCustomListView::CreateDrawParts() {
  // DrawRowBackground and PaintRows take the first part as the image, so it must stay in front.
  drawParts_.push_back(std::make_unique<TLVImagePart>(*this));
  drawParts_.push_back(std::make_unique<TLVLabelPart>(*this));
}

QColor TPZCustomListView::Resolved(quint32 color) const { return kit::colorFromStored(color, palette()); }

void TPZCustomListView::Repaint() {
  if (updateCount_ > 0) {
    repaintPending_ = true;
    return;
  }
  viewport()->update();
}

void TPZCustomListView::BeginUpdate() {
  if (updateCount_++ == 0) viewport()->setUpdatesEnabled(false);
}

void TPZCustomListView::EndUpdate() {
  // A call without a matching BeginUpdate does nothing, and with nesting only the last one goes
  // on.
  if (updateCount_ == 0 || --updateCount_ > 0) return;
  viewport()->setUpdatesEnabled(true);
  if (repaintPending_) {
    repaintPending_ = false;
    // UpdateScrollBars returned early while the counter was up, so ranges and visible rows may be
    // stale and are set before the repaint.
    UpdateScrollBars();
    viewport()->update();
  }
}

void TPZCustomListView::SetOptions(TPZListOptions value) {
  options_ = value;
  // Multi-select and thumb tracking take effect in the model and the bar, so a change of options
  // is passed on to both.
  model_.SetMultiSelect(value.testFlag(TPZListOption::loMultiSelect));
  verticalScrollBar()->setTracking(value.testFlag(TPZListOption::loThumbTracking));
  UpdateScrollBars();
  Repaint();
}

void TPZCustomListView::SetItemHeight(int value) {
  itemHeight_ = std::max(1, value);
  UpdateScrollBars();
  Repaint();
}

void TPZCustomListView::SetColor(quint32 value) {
  color_ = value;
  Repaint();
}

void TPZCustomListView::SetHeaderColor(quint32 value) {
  headerColor_ = value;
  Repaint();
}

void TPZCustomListView::SetBorderStyle(TPZBorderStyle value) {
  borderStyle_ = value;
  setFrameShape(value == TPZBorderStyle::bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
  UpdateScrollBars();
}

void TPZCustomListView::SetScrollBars(TPZScrollStyle value) {
  scrollBars_ = value;
  const bool v = value == TPZScrollStyle::ssVertical || value == TPZScrollStyle::ssBoth;
  const bool h = value == TPZScrollStyle::ssHorizontal || value == TPZScrollStyle::ssBoth;
  setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TPZCustomListView::SetItemImage(const QPixmap& image) {
  itemImage_ = image;
  if (!itemImage_.isNull()) {
    const QImage i = itemImage_.toImage();
    // The colour of the bottom-left pixel is the transparent one, wherever it occurs in the
    // picture.
    itemImage_.setMask(QBitmap::fromImage(i.createMaskFromColor(i.pixel(0, i.height() - 1), Qt::MaskInColor)));
  }
  Repaint();
}

void TPZCustomListView::SetImages(const QList<QPixmap>& images) {
  images_ = images;
  Repaint();
}

void TPZCustomListView::SetLeftOffset(int value) {
  // Columns 318 wide in a viewport of 200 allow offsets 0 to 118; when all fit, only 0.
  const int largest = std::max(0, model_.Columns().TotalWidth() - viewport()->width());
  value = std::clamp(value, 0, largest);
  if (value == leftOffset_) return;
  // Stored before the bar is set: the bar's valueChanged calls this method again, which then sees
  // no change and returns.
  leftOffset_ = value;
  horizontalScrollBar()->setValue(value);
  Repaint();
}

void TPZCustomListView::UpdateScrollBars() {
  if (updateCount_ > 0) {
    repaintPending_ = true;
    return;
  }
  const int rowsHeight = viewport()->height() - HeaderHeight();
  // Only whole rows count, 180 pixels holding 8 rows of 21, and at least one counts even when the
  // header fills the viewport.
  model_.SetVisibleRows(std::max(1, rowsHeight / itemHeight_));
  const int visible = model_.VisibleRows();
  // setRange and setValue can emit valueChanged; the flag keeps a half-configured bar from moving
  // the model's top row.
  syncingScroll_ = true;
  QScrollBar* v = verticalScrollBar();
  v->setRange(0, std::max(0, model_.Count() - visible));
  v->setPageStep(visible);
  v->setSingleStep(1);
  v->setValue(model_.TopRow());
  syncingScroll_ = false;
  QScrollBar* h = horizontalScrollBar();
  const int total = model_.Columns().TotalWidth();
  h->setRange(0, std::max(0, total - viewport()->width()));
  h->setPageStep(std::max(1, viewport()->width()));
  h->setSingleStep(8);
  // A wider viewport or narrower columns may leave the offset past the new limit; SetLeftOffset
  // brings it back.
  SetLeftOffset(leftOffset_);
}

int TPZCustomListView::RowAt(QPoint pos) const {
  if (pos.y() < HeaderHeight()) return -1;
  // With a header of 20, rows of 21 and top row 5, y = 65 gives 45 / 21 = 2, so row 7.
  const int row = (pos.y() - HeaderHeight()) / itemHeight_ + model_.TopRow();
  return row >= 0 && row < model_.Count() ? row : -1;
}

QRect TPZCustomListView::RowRect(int row) const {
  return QRect(0, HeaderHeight() + (row - model_.TopRow()) * itemHeight_, viewport()->width(), itemHeight_);
}

void TPZCustomListView::FitColumn(int column) {
  const TPZColumnItem& c = model_.Columns().Item(column);
  const QFontMetrics fm(font());
  // The 12 is the 6 pixel margin on either side of the caption. The triangle and its 6 pixel gap
  // are counted for a sortable column even while it is not sorted, so the caption still fits once
  // it is.
  int width = 12 + fm.horizontalAdvance(c.Caption) + (c.SortKind != TPZSortKind::None ? indicatorSide(fm) + 6 : 0);
  for (int row = 0; row < model_.Count(); ++row) {
    int cell = 0;
    for (auto& part : drawParts_) cell += part->Width(row, column);
    width = std::max(width, cell);
  }
  model_.Columns().SetWidth(column, std::max(12, width));
}

void TPZCustomListView::paintEvent(QPaintEvent* e) {
  GuardEvent([&] {
    QPainter p(viewport());
    p.setFont(font());
    if (options_.testFlag(TPZListOption::loShowHeader)) PaintHeader(p);
    PaintRows(p, e->rect());
  });
}

void TPZCustomListView::PaintHeaderButton(QPainter& p, const QRect& r, bool pressed) {
  const QColor light = palette().color(QPalette::Light);
  const QColor shadow = palette().color(QPalette::Dark);
  const int l = r.left(), t = r.top(), rr = r.right(), b = r.bottom();
  if (pressed) {
    p.setPen(shadow);
    p.drawLine(l, t, rr, t);
    p.drawLine(l, t, l, b);
  } else {
    p.setPen(light);
    p.drawLine(l, t, rr, t);
    p.drawLine(l, t, l, b - 1);
    p.setPen(shadow);
    p.drawLine(rr, t + 1, rr, b - 1);
    p.drawLine(l + 1, b - 1, rr, b - 1);
  }
  p.setPen(Qt::black);
  p.drawLine(l, b, rr, b);
}

void TPZCustomListView::PaintHeader(QPainter& p) {
  const int hh = HeaderHeight();
  const int vw = viewport()->width();
  p.fillRect(QRect(0, 0, vw, hh), Resolved(headerColor_));
  const QFontMetrics fm(font());
  const TPZColumns& cols = model_.Columns();
  int x = -leftOffset_;
  for (int c = 0; c < cols.Count(); ++c) {
    const TPZColumnItem& col = cols.Item(c);
    // Drawn sunken only while the pointer is over the button; HeaderMouseMove clears
    // pressedHeaderDown_ when it leaves.
    const bool pressed = c == pressedHeader_ && pressedHeaderDown_;
    QRect r(x, 0, col.Width, hh);
    PaintHeaderButton(p, r, pressed);
    QRect content = r.adjusted(0, 0, 0, -1);
    if (pressed) content.translate(1, 1);
    if (options_.testFlag(TPZListOption::loShowIndicators) && model_.Sorted() && c == model_.SortedColumn()) {
      // The triangle is half as high as wide: side 9 gives h = 4 and a tip 4 pixels right of its
      // left end.
      const int s = indicatorSide(fm);
      const int right = content.right() - 6;
      const int left = right - s + 1;
      const int top = content.top() + (content.height() - s / 2 - 1) / 2;
      const int mid = left + s / 2;
      const int h = s / 2;
      if (model_.SortedDirection() == TPZListViewSortedDir::sdAscending) {
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(mid, top, left, top + h);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(left, top + h, right, top + h);
        p.drawLine(right, top + h, mid, top);
      } else {
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(left, top, right, top);
        p.drawLine(left, top, mid, top + h);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(mid, top + h, right, top);
      }
      content.setRight(left - 1);
    }
    p.setPen(palette().color(QPalette::ButtonText));
    const QRect text = content.adjusted(6, 0, -6, 0);
    p.drawText(text,
               Qt::AlignVCenter | Qt::TextSingleLine |
                   (col.Alignment == TPZColumnAlignment::Right ? Qt::AlignRight : Qt::AlignLeft),
               PZEllipsis(col.Caption, fm, text.width()));
    p.setPen(Qt::black);
    p.drawLine(x + col.Width, 0, x + col.Width, hh - 1);
    // The extra pixel is the black divider, the same step as in TPZColumns::LeftOf, so header and
    // cells line up.
    x += col.Width + 1;
  }
  if (x < vw) PaintHeaderButton(p, QRect(x, 0, vw - x, hh), false);
  if (resizing_ >= 0) {
    p.setPen(palette().color(QPalette::Shadow));
    p.drawLine(resizeLineX_, 0, resizeLineX_, viewport()->height());
  }
}

void TPZCustomListView::DrawRowBackground(QPainter& p, int row, const QRect& rect, TPZDrawState state) {
  // OnSetFont may have given the painter another brush; its colour then becomes the row's ground.
  const QColor ground = p.brush().style() == Qt::NoBrush ? Resolved(color_) : p.brush().color();
  if (!state.testFlag(TPZDrawStateFlag::diSelected)) {
    background_.Paint(p, rect, rect, ground);
    return;
  }
  int imageEnd = rect.left();
  if (model_.Columns().Count() > 0) {
    QRect first(ColumnLeft(0), rect.top(), model_.Columns().Item(0).Width, rect.height());
    // The image keeps the plain ground and the highlight begins after it: an image part 20 wide in
    // a column at 0 leaves 0 to 19 unlit and starts the highlight at 20.
    if (!drawParts_.empty()) imageEnd = first.left() + drawParts_.front()->Width(row, 0);
    if (imageEnd > first.left()) background_.Paint(p, rect, QRect(first.left(), rect.top(), imageEnd - first.left(), rect.height()), ground);
  }
  p.fillRect(QRect(QPoint(std::max(imageEnd, rect.left()), rect.top()), rect.bottomRight()), palette().color(QPalette::Highlight));
}

void TPZCustomListView::DrawRowFocus(QPainter& p, const QRect& rect) {
  p.save();
  QPen pen(palette().color(QPalette::Text));
  pen.setStyle(Qt::DotLine);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // drawRect covers one pixel more than the size it is given, hence the -1.
  p.drawRect(rect.adjusted(0, 0, -1, -1));
  p.restore();
}

void TPZCustomListView::PaintRows(QPainter& p, const QRect& clip) {
  const int hh = HeaderHeight();
  const int vw = viewport()->width(), vh = viewport()->height();
  const TPZColumns& cols = model_.Columns();
  const int totalRight = cols.TotalWidth() - leftOffset_;
  const QColor ground = Resolved(color_);
  const QColor gridColor = palette().color(QPalette::Button);
  int y = hh;
  // With focus but no current row, row 0 carries the frame, so that the focus shows.
  const int focusRow = hasFocus() ? (model_.ItemIndex() >= 0 ? model_.ItemIndex() : 0) : -1;
  for (int row = model_.TopRow(); row < model_.Count() && y < vh; ++row, y += itemHeight_) {
    const QRect rowRect(0, y, std::max(totalRight, 0), itemHeight_);
    if (!rowRect.intersects(clip) && !QRect(0, y, vw, itemHeight_).intersects(clip)) continue;
    TPZDrawState state;
    if (model_.Selected(row)) state |= TPZDrawStateFlag::diSelected;
    if (row == focusRow) state |= TPZDrawStateFlag::diFocused;
    p.save();
    p.setFont(font());
    p.setPen(palette().color(QPalette::Text));
    p.setBrush(ground);
    // Called after the defaults are set and before the ground is drawn, so a handler can change
    // font, pen and brush for this row alone; save and restore undo it.
    if (OnSetFont) OnSetFont(p, row, state);
    DrawRowBackground(p, row, rowRect, state);
    int imageEnd = ColumnLeft(0);
    for (int c = 0; c < cols.Count(); ++c) {
      const int left = ColumnLeft(c);
      const int width = cols.Item(c).Width;
      if (left > vw || left + width < 0) continue;
      // One pixel wider than the column, for the vertical grid line: width 64 at 0 puts it at x =
      // 64, and the clip below keeps the parts to 0 to 63.
      const QRect cell(left, y, width + 1, itemHeight_);
      if (options_.testFlag(TPZListOption::loHorzLines) || options_.testFlag(TPZListOption::loVertLines)) {
        p.save();
        p.setPen(gridColor);
        if (options_.testFlag(TPZListOption::loHorzLines)) p.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
        if (options_.testFlag(TPZListOption::loVertLines)) p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
        p.restore();
      }
      p.save();
      p.setClipRect(cell.adjusted(0, 0, -1, 0));
      QRect r = cell.adjusted(0, 0, -1, 0);
      for (auto& part : drawParts_) {
        part->Draw(p, row, c, state, r);
        // Read after the first part has drawn, so what that part takes off the left of r stays
        // outside the focus frame.
        if (c == 0 && part.get() == drawParts_.front().get()) imageEnd = r.left();
      }
      p.restore();
    }
    if (state.testFlag(TPZDrawStateFlag::diFocused)) DrawRowFocus(p, QRect(imageEnd, y, totalRight - imageEnd, itemHeight_));
    p.restore();
  }
  // Right of the last column and below the last row.
  if (totalRight < vw) background_.Paint(p, clip, QRect(totalRight, hh, vw - totalRight, vh - hh), ground);
  // y now stands just below the last row drawn; the rest must be filled here, as nothing else
  // erases it.
  if (y < vh) background_.Paint(p, clip, QRect(0, y, std::min(totalRight, vw), vh - y), ground);
  if ((model_.Count() == 0 || cols.Count() == 0) && hasFocus())
    DrawRowFocus(p, QRect(0, hh, std::max(totalRight, vw), itemHeight_));
}

void TPZCustomListView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  UpdateScrollBars();
}

// Goes through Repaint, so that a scroll inside an update only marks it pending.
void TPZCustomListView::scrollContentsBy(int, int) { Repaint(); }

void TPZCustomListView::Click() {
  if (OnClick) OnClick();
}

void TPZCustomListView::KeyDown(int& key, Qt::KeyboardModifiers shift, const QString&) {
  // The model sees the key before the handler does, so OnKeyDown finds the selection already
  // changed.
  if (model_.KeyDown(key, shift)) Click();
  if (OnKeyDown) OnKeyDown(key, shift);
}

void TPZCustomListView::keyPressEvent(QKeyEvent* e) {
  int key = kit::WinKeyCode(*e);
  GuardEvent([&] { KeyDown(key, kit::ShiftState(e->modifiers()), e->text()); });
  // Navigation keys are kept even when they move nothing, and a key set to 0 counts as handled;
  // the rest goes on to the parent widget.
  const bool navigation = key == kit::VK_SPACE || (key >= kit::VK_PRIOR && key <= kit::VK_DOWN);
  if (key == 0 || navigation)
    e->accept();
  else
    e->ignore();
}

int TPZCustomListView::DividerAt(QPoint pos) const {
  const TPZColumns& cols = model_.Columns();
  for (int c = cols.Count() - 1; c >= 0; --c) {
    const int edge = ColumnLeft(c) + cols.Item(c).Width;
    // A column at 0 that is 64 wide is grabbed from 56 to 65. Only x is compared, so callers must
    // check that the pointer is in the header.
    if (cols.Item(c).Resizable && pos.x() >= edge - DividerGrip && pos.x() <= edge + 1) return c;
  }
  return -1;
}

int TPZCustomListView::HeaderColumnAt(QPoint pos) const {
  if (pos.y() < 0 || pos.y() >= HeaderHeight()) return -1;
  const TPZColumns& cols = model_.Columns();
  for (int c = 0; c < cols.Count(); ++c) {
    const int left = ColumnLeft(c);
    if (pos.x() >= left && pos.x() <= left + cols.Item(c).Width) return c;
  }
  return -1;
}

void TPZCustomListView::HeaderMouseDown(QPoint pos, bool doubleClick) {
  const int divider = DividerAt(pos);
  if (divider >= 0) {
    if (doubleClick) {
      FitColumn(divider);
      return;
    }
    resizing_ = divider;
    resizeStartX_ = pos.x();
    // Puts the line at the press point, so that a release without a move adds 0 to the width.
    HeaderMouseMove(pos);
    return;
  }
  const int c = HeaderColumnAt(pos);
  // A column without a sort kind takes no press, and so gets no sort and no OnHeaderClick.
  if (c >= 0 && model_.Columns().Item(c).SortKind != TPZSortKind::None) {
    pressedHeader_ = c;
    pressedHeaderDown_ = true;
    Repaint();
  }
}

void TPZCustomListView::HeaderMouseMove(QPoint pos) {
  if (resizing_ >= 0) {
    // The column keeps its 16 pixels; the line stays inside the client width.
    const int width = model_.Columns().Item(resizing_).Width;
    // Width 64 grabbed at 60 may go left to 60 - 48 = 12, which leaves 16.
    const int lowest = resizeStartX_ - (width - TPZColumnItem::MinWidth);
    resizeLineX_ = std::clamp(pos.x(), lowest, std::max(lowest, viewport()->width() - 1));
    Repaint();
    return;
  }
  if (pressedHeader_ >= 0) {
    // The button pops up while the pointer is off it and sinks again on return, but stays the
    // pressed one.
    const bool on = HeaderColumnAt(pos) == pressedHeader_;
    if (on != pressedHeaderDown_) {
      pressedHeaderDown_ = on;
      Repaint();
    }
    return;
  }
  viewport()->setCursor(DividerAt(pos) >= 0 && pos.y() < HeaderHeight() ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void TPZCustomListView::HeaderMouseUp(QPoint pos) {
  if (resizing_ >= 0) {
    const int column = resizing_;
    resizing_ = -1;
    // The width changes only now; during the drag just the line moves.
    model_.Columns().SetWidth(column, model_.Columns().Item(column).Width + (resizeLineX_ - resizeStartX_));
    return;
  }
  if (pressedHeader_ < 0) return;
  const int c = pressedHeader_;
  pressedHeader_ = -1;
  pressedHeaderDown_ = false;
  if (HeaderColumnAt(pos) == c) {
    TPZListViewSortedDir dir = model_.SortedDirection();
    // The sorted column flips its direction; another column is requested in the direction now in
    // force.
    if (model_.Sorted() && c == model_.SortedColumn())
      dir = dir == TPZListViewSortedDir::sdAscending ? TPZListViewSortedDir::sdDescending
                                                     : TPZListViewSortedDir::sdAscending;
    model_.SortRequest(true, c, dir);
  }
  Repaint();
  if (OnHeaderClick) OnHeaderClick();
}

void TPZCustomListView::RowMouseDown(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const QPoint pos = e->position().toPoint();
  const int row = RowAt(pos);
  if (row < 0) return;
  const Qt::KeyboardModifiers shift = kit::ShiftState(e->modifiers());
  TPZSelectMode mode = TPZSelectMode::None;
  // The comparisons are exact: Ctrl together with Shift matches none of them, and the press is
  // ignored.
  if (shift == Qt::ControlModifier)
    mode = TPZSelectMode::Toggle;
  else if (shift == Qt::ShiftModifier)
    mode = TPZSelectMode::Range;
  else if (shift == Qt::NoModifier)
    mode = TPZSelectMode::Single;
  if (mode == TPZSelectMode::None) return;
  // Parts under the pointer may take the press first.
  for (int c = 0; c < model_.Columns().Count(); ++c) {
    const int left = ColumnLeft(c);
    QRect cell(left, RowRect(row).top(), model_.Columns().Item(c).Width, itemHeight_);
    if (!cell.contains(pos)) continue;
    for (auto& part : drawParts_) {
      const int w = part->Width(row, c);
      const QRect partRect(cell.left(), cell.top(), w, cell.height());
      // A part that answers true has used the press, and the selection stays as it is.
      if (partRect.contains(pos) && part->MouseDown(e->button(), shift, pos, partRect)) return;
      cell.setLeft(cell.left() + w);
    }
  }
  if (mode == TPZSelectMode::Single && model_.Selected(row)) {
    pressedRow_ = row;
  } else {
    model_.SelectRow(row, mode);
    Click();
  }
  if (pressedRow_ >= 0) {
    model_.SelectRow(pressedRow_, TPZSelectMode::Collapse);
    pressedRow_ = -1;
    Click();
  }
}

void TPZCustomListView::mousePressEvent(QMouseEvent* e) {
  GuardEvent([&] {
    if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
    const QPoint pos = e->position().toPoint();
    if (pos.y() < HeaderHeight()) {
      if (e->button() == Qt::LeftButton) HeaderMouseDown(pos, false);
    } else {
      RowMouseDown(e);
    }
  });
}

void TPZCustomListView::mouseDoubleClickEvent(QMouseEvent* e) {
  GuardEvent([&] {
    const QPoint pos = e->position().toPoint();
    if (pos.y() < HeaderHeight()) {
      // Qt sends the second press of a double click here and not to mousePressEvent; without this
      // a quick second click on a header button would be lost.
      if (e->button() == Qt::LeftButton) HeaderMouseDown(pos, true);
    } else if (e->button() == Qt::LeftButton && OnDblClick) {
      OnDblClick();
    }
  });
}

void TPZCustomListView::mouseMoveEvent(QMouseEvent* e) {
  GuardEvent([&] { HeaderMouseMove(e->position().toPoint()); });
}

void TPZCustomListView::mouseReleaseEvent(QMouseEvent* e) {
  GuardEvent([&] { HeaderMouseUp(e->position().toPoint()); });
}

void TPZCustomListView::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  // PaintRows draws the focus frame by hasFocus, so gaining or losing focus needs a repaint.
  viewport()->update();
}

void TPZCustomListView::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  viewport()->update();
}

void TPZCustomListView::changeEvent(QEvent* e) {
  if (e->type() == QEvent::FontChange) {
    // A new font replaces a height given through SetItemHeight, and the visible row count follows.
    itemHeight_ = std::max(1, QFontInfo(font()).pixelSize() * 164 / 100);
    UpdateScrollBars();
    Repaint();
  }
  QAbstractScrollArea::changeEvent(e);
}
