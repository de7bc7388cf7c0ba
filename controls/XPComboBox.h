#pragma once
// A combo box in a flat look: a one-pixel frame whose colour changes while the control has
// the focus or the mouse, a drop-down button drawn flat or graded, list items with a
// gradient selection bar and optional images, an optional gradient or picture behind the
// dropped list, hot tracking of the item under the mouse in the face, and optional
// completion as the user types. Frame and button are painted inside the widget.
#include <QComboBox>
#include <QPixmap>
#include <QPointer>

#include "controls/ComboAutoSearch.h"
#include "controls/XPComboStyle.h"

enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TxpComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit TxpComboBox(QWidget* parent = nullptr);
  ~TxpComboBox() override;

  TxpComboStyle& XPStyle() { return style_; }
  TComboBoxStyle Style() const { return comboStyle_; }
  void SetStyle(TComboBoxStyle value);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int value);
  quint32 Color() const { return color_; }
  void SetColor(quint32 value);
  QStringList Items() const;

  // The frame is active while the control has the focus or the mouse.
  bool FrameActive() const;
  QRect ButtonRect() const;
  QRect FaceRect() const;
  // The prepared background of the dropped list (null while closed or cbgsNone).
  const QPixmap& ListBackground() const { return listBackground_; }
  QColor Resolved(quint32 color) const;
  // The item the mouse is over in the dropped list, for the face (-1 none).
  void SetHotItem(int index);

  void showPopup() override;
  void hidePopup() override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Recreate();
  void PaintFrame(QPainter& p);
  void PaintFace(QPainter& p);
  void TextEdited(const QString& text);
  void PlaceEdit();
  int ImageWidth() const;

  TxpComboStyle style_;
  TComboBoxStyle comboStyle_ = TComboBoxStyle::csDropDown;
  int itemHeight_ = 16;
  quint32 color_ = kit::clWindow;
  bool mouseInside_ = false;
  bool dropped_ = false;
  int hotItem_ = -1;
  QPixmap listBackground_;
  TComboAutoSearch autoSearch_;
  bool completing_ = false;
  QAbstractItemDelegate* plainDelegate_ = nullptr;
  QPointer<QLineEdit> connectedEdit_;
};
