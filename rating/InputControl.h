#pragma once
// A rating input of the quote-detail window as the rating engine sees it. The inputs are
// rows of WCINPUTS (TControlSpec); the quote finds them by name and reads their values
// through this interface only, so a quote rates the same with or without a window:
//
//   TModelInputControl   (rating/)     keeps the values in memory; used without a window
//   TWidgetInputControl  (rating/ui/)  wraps the real control on the quote-detail window
//
// Which one a control set gets is decided by the IInputControlOwner handed to
// TControlInterface::LoadControls: TModelControlOwner (rating/ModelInputControl.h) or
// TWidgetControlOwner (rating/ui/WidgetControlOwner.h, around the window's panel).
//
// Setters are what code does to a control and never run a handler. What the agent does
// (typing and leaving a field, choosing an entry, clicking a box) runs the handlers: the
// widget implementation runs them on the real events, and Commit, Choose and Click do the
// same to any implementation (headless quotes, scripts and tests use them).
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "rating/ComboItemData.h"

// The Type column of WCINPUTS.
enum class TInputKind : quint8 {
  Label = 1,         // caption only
  ComboBox = 2,      // drop-down list with items from INP_DATA
  MaskEdit = 3,      // edit with an edit mask
  ListBox = 4,       // list box
  Edit = 5,          // plain edit
  CurrencyEdit = 6,  // numeric edit with the row's display format
  MoneyEdit = 7,     // numeric edit shown as ",0.00;-,0.00", never read-only
  CheckBox = 8,
  Button = 9
};

// Whether a Type column value names one of the nine kinds.
bool IsInputKind(int type);

class TInputControl {
 public:
  using THandler = std::function<void()>;

  TInputControl(TInputKind kind, QString name) : kind_(kind), name_(std::move(name)) {}
  virtual ~TInputControl() = default;
  TInputControl(const TInputControl&) = delete;
  TInputControl& operator=(const TInputControl&) = delete;

  TInputKind Kind() const { return kind_; }
  // The Name of its row (the component name the quote looks up).
  const QString& Name() const { return name_; }
  bool IsList() const { return kind_ == TInputKind::ComboBox || kind_ == TInputKind::ListBox; }
  bool IsCurrency() const { return kind_ == TInputKind::CurrencyEdit || kind_ == TInputKind::MoneyEdit; }
  bool IsEdit() const { return IsCurrency() || kind_ == TInputKind::MaskEdit || kind_ == TInputKind::Edit; }

  // Edits: their text. Lists: the selected entry's text ("" with none selected); setting
  // selects the entry of that text (none when there is no such entry). Labels, check
  // boxes and buttons: the caption. A currency edit given a text that is not a number
  // raises EConvertError and keeps its value.
  virtual QString Text() const = 0;
  virtual void SetText(const QString& text) = 0;
  // Currency edits: their Value. Other edits: the number in the text, 0 when the text is
  // not a number. Other kinds: 0 (setting does nothing).
  virtual double Value() const = 0;
  virtual void SetValue(double value) = 0;
  // Check boxes; false for the other kinds.
  virtual bool Checked() const = 0;
  virtual void SetChecked(bool checked) = 0;

  // Entries of lists (nothing for other kinds). The control owns the item data.
  virtual int ItemCount() const = 0;
  virtual QString ItemText(int index) const = 0;
  // Null when the entry has none or the index is out of range.
  virtual const TComboItemData* ItemData(int index) const = 0;
  virtual void AddItem(const QString& text, std::unique_ptr<TComboItemData> data = nullptr) = 0;
  virtual void DeleteItem(int index) = 0;
  virtual void ClearItems() = 0;
  // -1 when nothing is selected; an index out of range selects nothing.
  virtual int ItemIndex() const = 0;
  virtual void SetItemIndex(int index) = 0;

  // The first entry whose text equals the text; -1 when none.
  int IndexOfItem(const QString& text) const;
  // The item data of the selected entry; null when none.
  const TComboItemData* SelectedItemData() const;
  // Deletes the first entry of that text; false when there is none.
  bool RemoveItem(const QString& text);

  virtual QString Caption() const { return Text(); }
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool value) = 0;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool value) = 0;
  virtual bool ReadOnly() const = 0;
  virtual void SetReadOnly(bool value) = 0;
  // Left, Top, Width, Height in pixels on its owner.
  virtual QRect Bounds() const = 0;
  virtual void SetBounds(const QRect& bounds) = 0;
  // Moves the focus to the control (the window's focus, or a flag of the model).
  virtual void SetFocus() = 0;
  // Selects part of an edit's text.
  virtual void SelectText(int start, int length) = 0;

  // Whether the agent can change it now: enabled, visible and not read-only.
  bool TakesInput() const { return Enabled() && Visible() && !ReadOnly(); }

  // As if the agent typed the text into the field and left it: SetText, OnChange when the
  // text changed, then OnExit. For lists: the entry of that text is chosen (Choose).
  // False, with nothing changed, when the control takes no input or a list has no such
  // entry.
  bool Commit(const QString& text);
  // As if the agent chose the entry: selected, then OnChange when it differs.
  bool Choose(int index);
  // As if the agent clicked it: a check box toggles; then OnClick.
  bool Click();
  // As if the agent entered the field: OnEnter.
  void Enter();

  // Handlers a field handler of the quote hooks (any may be empty).
  THandler OnChange;  // lists: another entry chosen; edits: text changed by the agent
  THandler OnExit;    // edits: left
  THandler OnClick;   // check boxes and buttons
  THandler OnEnter;   // edits: entered

 protected:
  static void Fire(const THandler& handler) {
    if (handler) handler();
  }

 private:
  TInputKind kind_;
  QString name_;
};

class TControlSpec;

// Makes the control of a WCINPUTS row: of the row's kind, set up as the kind says,
// named, placed, enabled and shown as the row says. The caller adds list items.
class IInputControlOwner {
 public:
  virtual ~IInputControlOwner() = default;
  // threeD: the window's three-dimensional look (off for the flat quote-detail window).
  virtual std::unique_ptr<TInputControl> CreateControl(const TControlSpec& spec, bool threeD) = 0;
};
