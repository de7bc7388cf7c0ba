#pragma once
// A list box that draws its items itself (or through OnDrawItem): tab stops, a grey
// selection while unfocused, columns, and a horizontal extent that follows the widest
// item. The check list box builds on it.
#include <QListWidget>
#include <QStyle>
#include <functional>

class QPainter;

enum class TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };

class TKitCustomListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit TKitCustomListBox(QWidget* parent = nullptr);
  ~TKitCustomListBox() override;

  // Items; an index outside the list raises EStringListError.
  int Count() const { return count(); }
  QString Item(int index) const;
  void SetItem(int index, const QString& text);
  int AddItem(const QString& text);
  void InsertItem(int index, const QString& text);
  void DeleteItem(int index);
  void ClearItems();
  // Items keep everything they carry (a check list's states) when exchanged or moved.
  void ExchangeItems(int index1, int index2);
  void MoveItem(int from, int to);
  int ItemIndex() const { return currentRow(); }
  void SetItemIndex(int index) { setCurrentRow(index); }

  int Columns() const { return columns_; }
  void SetColumns(int value);
  int ItemHeight() const { return itemHeight_; }
  // Values below 1 are refused.
  void SetItemHeight(int value);
  int TabWidth() const { return tabWidth_; }
  void SetTabWidth(int value);
  TListBoxStyle Style() const { return style_; }
  void SetStyle(TListBoxStyle value);
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool value);
  bool ExtendedSelect() const { return extendedSelect_; }
  void SetExtendedSelect(bool value);
  bool Sorted() const { return isSortingEnabled(); }
  void SetSorted(bool value);
  bool IntegralHeight() const { return integralHeight_; }
  void SetIntegralHeight(bool value) { integralHeight_ = value; }
  bool AutoScroll() const { return autoScroll_; }
  void SetAutoScroll(bool value);
  bool GraySelection() const { return graySelection_; }
  void SetGraySelection(bool value);
  // The widest item as the horizontal extent knows it.
  int MaxItemWidth() const { return maxItemWidth_; }

  // The item's width: OnGetItemWidth's answer in an owner-draw style with both
  // OnGetItemWidth and OnDrawItem, else the text followed by "x".
  virtual int GetItemWidth(int index) const;
  virtual int GetItemHeight(int index) const;
  // Draws one item into rect; selected and focused as the list shows it.
  virtual void DrawItem(QPainter& painter, int index, const QRect& rect, QStyle::State state);

  std::function<void(QPainter& painter, int index, const QRect& rect, QStyle::State state)> OnDrawItem;
  std::function<void(int index, int& height)> OnMeasureItem;
  std::function<void(int index, int& width)> OnGetItemWidth;
  std::function<void()> OnClick;
  std::function<void()> OnDblClick;

 protected:
  // Fills the rectangle with the brush (highlight when selected) and draws the text.
  void DefaultDrawItem(QPainter& painter, int index, const QRect& rect, QStyle::State state);
  // The selection and text colours of an item's state.
  void ItemColors(QStyle::State state, QColor& background, QColor& text) const;
  void CheckIndex(int index) const;
  void RecalcExtent();
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  QListWidgetItem* NewItem(const QString& text) const;

 private:
  void ApplySelectionMode();
  void ApplyColumns();
  int TextWidth(const QString& text) const;

  int columns_ = 0;
  int itemHeight_ = 16;
  int tabWidth_ = 0;
  TListBoxStyle style_ = TListBoxStyle::lbStandard;
  bool multiSelect_ = false;
  bool extendedSelect_ = true;
  bool integralHeight_ = false;
  bool autoScroll_ = false;
  bool graySelection_ = false;
  int maxItemWidth_ = 0;
};
