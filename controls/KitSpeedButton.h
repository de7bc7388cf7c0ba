#pragma once
// A push button with a state glyph and a caption: flat until the mouse comes over it,
// one of a group of exclusive buttons, repeating its click while held, or dropping down
// a menu marked with a small arrow. It paints every state itself.
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "controls/KitButtonGlyph.h"
#include "controls/RepeatTimer.h"

enum class TKitDropDownMenuPos { dmpBottom, dmpRight };
enum class TButtonStyle { bsAutoDetect, bsWin31, bsNew };

class TKitSpeedButton : public QToolButton {
  Q_OBJECT

 public:
  explicit TKitSpeedButton(QWidget* parent = nullptr);
  ~TKitSpeedButton() override;

  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool value);
  bool AllowTimer() const { return allowTimer_; }
  void SetAllowTimer(bool value);
  TAlignment Alignment() const { return glyph_.Alignment(); }
  void SetAlignment(TAlignment value) { glyph_.SetAlignment(value); }
  bool Down() const { return down_; }
  // A button outside a group always stays up; a down grouped button goes up only with
  // AllowAllUp; going down puts the rest of the group up.
  void SetDown(bool value);
  QMenu* DropDownMenu() const { return dropDownMenu_; }
  void SetDropDownMenu(QMenu* menu);
  TKitDropDownMenuPos MenuPosition() const { return menuPosition_; }
  void SetMenuPosition(TKitDropDownMenuPos value) { menuPosition_ = value; }
  bool Flat() const { return flat_; }
  void SetFlat(bool value);
  const QPixmap& Glyph() const { return glyph_.Glyph(); }
  void SetGlyph(const QPixmap& glyph);
  bool GrayedInactive() const { return grayedInactive_; }
  void SetGrayedInactive(bool value);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int value);
  quint16 InitPause() const { return initPause_; }
  void SetInitPause(quint16 value) { initPause_ = value; }
  quint16 RepeatInterval() const { return repeatInterval_; }
  void SetRepeatInterval(quint16 value) { repeatInterval_ = value; }
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout value);
  int Margin() const { return margin_; }
  // Values below -1 are refused.
  void SetMargin(int value);
  int Spacing() const { return spacing_; }
  void SetSpacing(int value);
  bool MarkDropDown() const { return markDropDown_; }
  void SetMarkDropDown(bool value);
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int value) { modalResult_ = value; }
  int NumGlyphs() const { return glyph_.NumGlyphs(); }
  // 1 to 5; larger values become 5, 0 is ignored.
  void SetNumGlyphs(int value);
  TButtonStyle Style() const { return style_; }
  void SetStyle(TButtonStyle value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  bool WordWrap() const { return glyph_.WordWrap(); }
  void SetWordWrap(bool value) { glyph_.SetWordWrap(value); }
  QString Caption() const { return text(); }
  void SetCaption(const QString& caption);

  // Takes Down (grouped buttons) and, without a glyph, the icon of an action.
  void ActionChange(QAction* action, bool checkDefaults);

  TButtonState State() const { return state_; }
  bool MouseInControl() const { return mouseInControl_; }
  bool Dragging() const { return dragging_; }
  TKitButtonGlyph& ButtonGlyph() { return glyph_; }

  // Puts in the repeat timer (tests give one they fire by hand).
  void SetRepeatTimer(std::unique_ptr<IRepeatTimer> timer);
  IRepeatTimer* RepeatTimer() const { return repeatTimer_.get(); }

  // Sets the window's modal result (when it is a dialog and ModalResult is set), then
  // raises OnClick and clicked(). Errors propagate.
  virtual void Click();

  QSize sizeHint() const override { return QSize(25, 25); }

  std::function<void()> OnClick;
  std::function<void()> OnDblClick;
  std::function<void()> OnMouseEnter;
  std::function<void()> OnMouseLeave;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

  // The content rectangle after the frame; the painting of descendants draws over it.
  virtual void PaintButton(QPainter& painter);
  // The press handling of a left button at pos; descendants may swallow it.
  virtual void LeftButtonDown(const QPoint& pos);
  virtual void LeftButtonUp(const QPoint& pos);

  // Whether the state painted is inactive (flat and not under the mouse).
  TButtonState PaintedState() const;

 private:
  void SyncEnabledState();
  void UpdateExclusive();
  void ButtonPressed(TKitSpeedButton* sender);
  void ShowDropDownMenu();
  void RepeatTimerExpired();
  void MakeAdvanceImages();
  void StopRepeat();
  bool ArrowMarkShown() const { return markDropDown_ && dropDownMenu_; }

  TKitButtonGlyph glyph_;
  bool allowAllUp_ = false;
  bool allowTimer_ = false;
  bool down_ = false;
  QPointer<QMenu> dropDownMenu_;
  TKitDropDownMenuPos menuPosition_ = TKitDropDownMenuPos::dmpBottom;
  bool flat_ = false;
  bool grayedInactive_ = true;
  int groupIndex_ = 0;
  quint16 initPause_ = 500;
  quint16 repeatInterval_ = 100;
  TButtonLayout layout_ = TButtonLayout::blGlyphTop;
  int margin_ = -1;
  int spacing_ = 1;
  bool markDropDown_ = true;
  int modalResult_ = 0;
  TButtonStyle style_ = TButtonStyle::bsAutoDetect;
  bool transparent_ = false;

  TButtonState state_ = TButtonState::bsUp;
  bool dragging_ = false;
  bool mouseInControl_ = false;
  bool menuTracking_ = false;
  std::unique_ptr<IRepeatTimer> repeatTimer_;
};
