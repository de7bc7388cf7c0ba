#pragma once
// A multi-column report list drawn wholly by itself: a header of column buttons with sort
// indicators and draggable dividers, rows of tab-separated texts with an optional image,
// single or multiple selection, scrolling by rows and pixels, sorting by a column (built
// in, or through OnCompareItems/OnSwapItems) and a background from TPZBackground. Its rules
// live in TPZListModel (Items()); this widget paints and routes input to it.
#include <QAbstractScrollArea>
#include <QPixmap>
#include <functional>
#include <memory>
#include <vector>

#include "controls/PZBackground.h"
#include "controls/PZDrawPart.h"
#include "controls/PZListModel.h"

enum class TPZListOption {
  loShowHeader = 1, loShowIndicators = 2, loMultiSelect = 4, loThumbTracking = 8, loHorzLines = 16, loVertLines = 32
};
using TPZListOptions = QFlags<TPZListOption>;
enum class TPZScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum class TPZBorderStyle { bsNone, bsSingle };

class TPZCustomListView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit TPZCustomListView(QWidget* parent = nullptr);
  ~TPZCustomListView() override;

  TPZListModel& Items() { return model_; }
  const TPZListModel& Items() const { return model_; }
  TPZColumns& Columns() { return model_.Columns(); }
  // The form's column list, e.g. ('Class:', 'Left', '272', 'Both', True, ...).
  void SetColumns(const QVariantList& formList) { model_.Columns().ReadFormList(formList); }
  void AssignColumns(const TPZColumns& columns) { model_.AssignColumns(columns); }
  TPZBackground& Background() { return background_; }

  int ItemIndex() const { return model_.ItemIndex(); }
  void SetItemIndex(int index) { model_.SetItemIndex(index); }
  bool Sorted() const { return model_.Sorted(); }
  void SetSorted(bool value) { model_.SetSorted(value); }
  int SortedColumn() const { return model_.SortedColumn(); }
  void SetSortedColumn(int value) { model_.SetSortedColumn(value); }
  TPZListViewSortedDir SortedDirection() const { return model_.SortedDirection(); }
  void SetSortedDirection(TPZListViewSortedDir value) { model_.SetSortedDirection(value); }

  TPZListOptions Options() const { return options_; }
  void SetOptions(TPZListOptions value);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int value);
  int HeaderHeight() const { return options_.testFlag(TPZListOption::loShowHeader) ? itemHeight_ + 1 : 0; }
  quint32 Color() const { return color_; }
  void SetColor(quint32 value);
  quint32 HeaderColor() const { return headerColor_; }
  void SetHeaderColor(quint32 value);
  TPZBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TPZBorderStyle value);
  TPZScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TPZScrollStyle value);
  const QPixmap& ItemImage() const { return itemImage_; }
  void SetItemImage(const QPixmap& image);
  // The view's own image list for per-row image indexes.
  const QList<QPixmap>& Images() const { return images_; }
  void SetImages(const QList<QPixmap>& images);

  int LeftOffset() const { return leftOffset_; }
  void SetLeftOffset(int value);
  int TopRow() const { return model_.TopRow(); }
  void SetTopRow(int row) { model_.SetTopRow(row); }
  int VisibleRows() const { return model_.VisibleRows(); }
  // The row under a point of the viewport, or -1.
  int RowAt(QPoint pos) const;
  // The rectangle of a row in the viewport.
  QRect RowRect(int row) const;
  // Sizes a column to its caption and widest cell.
  void FitColumn(int column);

  void BeginUpdate();
  void EndUpdate();

  // The press, move and release on the header (viewport coordinates).
  void HeaderMouseDown(QPoint pos, bool doubleClick);
  void HeaderMouseMove(QPoint pos);
  void HeaderMouseUp(QPoint pos);
  // Where the divider line being dragged lies, or -1.
  int ResizeLineX() const { return resizing_ >= 0 ? resizeLineX_ : -1; }

  std::vector<std::unique_ptr<TPZDrawPart>>& DrawParts() { return drawParts_; }

  std::function<void()> OnClick;
  std::function<void()> OnDblClick;
  std::function<void()> OnHeaderClick;
  std::function<void(int& key, Qt::KeyboardModifiers)> OnKeyDown;
  std::function<void(QPainter&, int index, TPZDrawState)> OnSetFont;
  // Between model and owner: set on the model as OnCompareItems and OnSwapItems.
  void SetOnCompareItems(std::function<int(int, int, int)> f) { model_.OnCompareItems = std::move(f); }
  void SetOnSwapItems(std::function<void(int, int)> f) { model_.OnSwapItems = std::move(f); }

 protected:
  virtual void CreateDrawParts();
  virtual void PaintHeader(QPainter& p);
  virtual void PaintRows(QPainter& p, const QRect& clip);
  virtual void DrawRowBackground(QPainter& p, int row, const QRect& rect, TPZDrawState state);
  virtual void DrawRowFocus(QPainter& p, const QRect& rect);
  virtual void RowMouseDown(QMouseEvent* e);
  // A key press: Windows key code, Shift/Ctrl/Alt and the text it types.
  virtual void KeyDown(int& key, Qt::KeyboardModifiers shift, const QString& text);

  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void changeEvent(QEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;

  void Click();

 private:
  void UpdateScrollBars();
  void Repaint();
  int DividerAt(QPoint pos) const;
  int HeaderColumnAt(QPoint pos) const;
  QColor Resolved(quint32 color) const;
  void PaintHeaderButton(QPainter& p, const QRect& r, bool pressed);
  int ColumnLeft(int column) const { return model_.Columns().LeftOf(column) - leftOffset_; }

  TPZListModel model_;
  TPZBackground background_;
  std::vector<std::unique_ptr<TPZDrawPart>> drawParts_;
  TPZListOptions options_ = TPZListOptions(TPZListOption::loShowHeader) | TPZListOption::loShowIndicators |
                            TPZListOption::loThumbTracking;
  int itemHeight_ = 16;
  quint32 color_;
  quint32 headerColor_;
  TPZScrollStyle scrollBars_ = TPZScrollStyle::ssBoth;
  TPZBorderStyle borderStyle_ = TPZBorderStyle::bsSingle;
  QPixmap itemImage_;
  QList<QPixmap> images_;
  int leftOffset_ = 0;
  int updateCount_ = 0;
  bool repaintPending_ = false;
  bool syncingScroll_ = false;
  int resizing_ = -1;
  int resizeStartX_ = 0;
  int resizeLineX_ = 0;
  int pressedHeader_ = -1;
  bool pressedHeaderDown_ = false;
  int pressedRow_ = -1;
};
