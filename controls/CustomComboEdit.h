#pragma once
// A single-line edit with a small button at its right edge and an optional pop-up window
// it drops down. The base of the date, file-name and numeric edits.
// QLineEdit itself keeps the caret, the formatting rectangle (here: text margins) and the
// grey text of a disabled field, so the control adds none of its own.
#include <QLineEdit>
#include <QPointer>
#include <QVariant>
#include <exception>
#include <functional>

#include "controls/Alignment.h"
#include "controls/PopupWindow.h"

class TEditButton;
class QPainter;

enum class TGlyphKind { gkCustom, gkDefault, gkDropDown, gkEllipsis };
enum class TPopupAlign { epaRight, epaLeft };

class TCustomComboEdit : public QLineEdit {
  Q_OBJECT

 public:
  // Alt+Down.
  static constexpr int kDefaultClickKey = int(Qt::AltModifier) | int(Qt::Key_Down);

  explicit TCustomComboEdit(QWidget* parent = nullptr);
  ~TCustomComboEdit() override;

  TEditButton* Button() const { return button_; }
  QString ButtonHint() const;
  void SetButtonHint(const QString& hint);
  int ButtonWidth() const { return buttonWidth_; }
  // The button shows from width 2; a width not below the control's is refused.
  void SetButtonWidth(int value);
  // Key code plus modifier flags (Qt's combined form); 0 means no shortcut.
  int ClickKey() const { return clickKey_; }
  void SetClickKey(int value) { clickKey_ = value; }
  bool DirectInput() const { return directInput_; }
  void SetDirectInput(bool value);
  QPixmap Glyph() const;
  void SetGlyph(const QPixmap& glyph);
  TGlyphKind GlyphKind() const { return glyphKind_; }
  void SetGlyphKind(TGlyphKind value);
  int NumGlyphs() const;
  void SetNumGlyphs(int value);
  TPopupAlign PopupAlign() const { return popupAlign_; }
  void SetPopupAlign(TPopupAlign value) { popupAlign_ = value; }
  // The control's own read-only flag; the edit window is also read-only without direct input.
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value);
  bool ButtonAlwaysEnabled() const { return alwaysEnable_; }
  void SetButtonAlwaysEnabled(bool value) { alwaysEnable_ = value; }
  TAlignment EditAlignment() const { return editAlignment_; }
  void SetEditAlignment(TAlignment value);
  // Most characters the user may type or paste; 0 means no limit. Text set from code is
  // never cut (use this, not QLineEdit::setMaxLength, which truncates values written by code).
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int value) { maxLength_ = qMax(0, value); }
  // Whether ButtonWidth differs from the width its glyph kind gives by itself.
  bool ButtonWidthStored() const;
  // Only a custom glyph is the control's own to keep; the other kinds are rebuilt.
  bool GlyphStored() const { return glyphKind_ == TGlyphKind::gkCustom; }
  // The lowest height that still shows a line of text: the smaller character height of
  // the application's and the control's font, plus four border widths and one pixel.
  int MinimumHeight() const;
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool value) { autoSelect_ = value; }

  // The attached pop-up (owned by the descendant that made it).
  TPopupWindow* Popup() const { return popup_; }
  void SetPopup(TPopupWindow* popup);
  bool PopupVisible() const { return popupVisible_; }
  bool Focused() const { return focused_; }

  // Selects the whole text, only with direct input.
  void SelectAll();
  // What the button does: OnButtonClick, then opens or closes the pop-up. Nothing while
  // read-only unless the button is always enabled.
  virtual void ButtonClick();

  // Opens the pop-up under (or over) the control; with disableEdit the text cannot be
  // typed into while it is open.
  virtual void PopupDropDown(bool disableEdit);
  // Closes it, taking its value when accepted.
  virtual void PopupCloseUp(bool accept);

  std::function<void()> OnButtonClick;
  std::function<void()> OnChange;

 protected:
  // The class's default glyph (for gkDefault); none here.
  virtual QPixmap DefaultBitmap() const { return QPixmap(); }
  virtual void ShowPopup(const QPoint& origin);
  virtual void HidePopup();
  // Whether a value from the pop-up may be taken.
  virtual bool AcceptPopup(QVariant& value) { return true; }
  virtual void AcceptValue(const QVariant& value);
  // The open flag follows the pop-up again (it is hidden before its value is taken), so
  // that the change of the text the value makes is the field's own change (OnChange).
  void UpdatePopupVisible() { popupVisible_ = popup_ && popup_->isVisible(); }
  virtual void SetPopupValue(const QVariant& value);
  virtual QVariant GetPopupValue() const;
  // Runs instead of the change event while the pop-up is open.
  virtual void PopupChange() {}
  // The change of the text: OnChange, or PopupChange while the pop-up is open.
  virtual void Change();
  // A key the open pop-up takes before the edit (true when it did).
  virtual bool PopupKeyDown(QKeyEvent* e) { return false; }
  // Pastes through the edit when typing is allowed.
  virtual void DoPaste();

  void SetDefaultNumGlyphs(int value) { defaultNumGlyphs_ = value; }
  void RecreateGlyph();
  // Paints text in place of the edit's own (used while the real text is not shown).
  void PaintCustomText(QPainter& painter, const QString& text, TAlignment alignment);

  void keyPressEvent(QKeyEvent* e) override;
  // Text an input method commits is typed text: it goes through keyPressEvent one
  // character at a time, so MaxLength and a descendant's key filter apply to it too.
  void inputMethodEvent(QInputMethodEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void changeEvent(QEvent* e) override;
  // Room left for typed or pasted text under MaxLength.
  int RoomForInput() const;
  // Gives the control the focus when it can take it (enabled, visible, focusable) and
  // lacks it; true when it has the focus afterwards.
  bool TakeFocus(Qt::FocusReason reason);
  // The check on exit failed: the field takes the focus back at once, so that the press
  // that moved the focus presses nothing, and the error is shown once the focus change is
  // over (never from inside it), then after runs.
  void RefuseExit(const std::exception_ptr& error, const std::function<void()>& after = {});

 private:
  void UpdateControls();
  void ApplyWritability();
  bool IsOwnWidget(QObject* object) const;
  // The width a default glyph asks for (its image width plus 6), and a drop-down arrow's.
  int DefaultGlyphButtonWidth() const;
  int DropDownButtonWidth() const;

  TEditButton* button_ = nullptr;
  QWidget* buttonHolder_ = nullptr;
  int buttonWidth_ = 21;
  int clickKey_ = kDefaultClickKey;
  bool readOnly_ = false;
  bool directInput_ = true;
  bool alwaysEnable_ = false;
  bool autoSelect_ = true;
  TAlignment editAlignment_ = TAlignment::taLeftJustify;
  bool popupVisible_ = false;
  bool focused_ = false;
  TPopupAlign popupAlign_ = TPopupAlign::epaRight;
  TGlyphKind glyphKind_ = TGlyphKind::gkCustom;
  QPointer<TPopupWindow> popup_;
  int defaultNumGlyphs_ = 1;
  int maxLength_ = 0;
  bool constructed_ = false;
};
