#pragma once
// A quote's rating inputs: the control set loaded for its state and rate set, the
// controls the engine reads bound by name, their stored values, and the checks that
// refuse a value the agent entered (with their messages). The quote owns one (its
// Inputs()); the control set owns the controls its owner (a window or the window-free
// model) made.
#include <QString>
#include <QtGlobal>
#include <functional>
#include <map>
#include <memory>

#include "rating/ControlInterface.h"

class TInputControl;
class TTessaronQuote;

class TQuoteInputs {
 public:
  // The inputs the engine reads by role; null when the plan's inputs have none. The
  // state quotes bind their own.
  struct TBound {
    TInputControl* lstMerit = nullptr;
    TInputControl* lstPartTwo = nullptr;
    TInputControl* lstBenefits = nullptr;
    TInputControl* lstMedical = nullptr;
    TInputControl* lstPremiumDiscount = nullptr;
    TInputControl* txtExpMod = nullptr;
    TInputControl* txtARAP = nullptr;
    TInputControl* txtScheduleMod = nullptr;
    TInputControl* txtConstCredit = nullptr;
    TInputControl* txtFees = nullptr;
    TInputControl* txtTerrorism = nullptr;
    TInputControl* txtTerrorismDom = nullptr;
  };

  // Reads the quote's state, rate set, plan bounds, date and window; rates it again
  // after an accepted check.
  explicit TQuoteInputs(TTessaronQuote& quote) : quote_(quote) {}

  TBound& Bound() { return bound_; }
  const TBound& Bound() const { return bound_; }
  // The loaded control set; null before Load.
  TControlInterface* Controls() const { return controls_.get(); }
  // The control set, made on first use.
  TControlInterface* GetControlInterface();
  // Loads the quote's control set (state id, rate set, form 1) with the owner's controls
  // and binds them; the owner is kept for a reload when the rate set changes.
  void Load(IInputControlOwner* owner);
  // Without a window: the shared window-free owner.
  void Load();
  // The rate set Load built the inputs for (0: none) and the owner it used.
  int RateSet() const { return rateSet_; }
  IInputControlOwner* Owner() const { return owner_; }
  // Frees the control set with its controls; no role is left bound to one of them.
  void Free();
  // For every active spec of the loaded set with a Data_Field, its stored value goes into
  // the first spec of this set with the same Data_Field.
  void RestoreControlValues(const TControlInterface& loaded);
  // Values to save of the loaded inputs by Data_Field, and putting them back.
  std::map<qint32, TStoredValue> StoredValues() const;
  void RestoreValues(const std::map<qint32, TStoredValue>& values);
  // Binds each role to the control of its name ("txtExpMod", ...).
  void Bind();
  TInputControl* ControlByName(const QString& name) const;

  // GetItemFactor / ApplyItemFactor of the control at the effective date; a tier list
  // that holds no tier for the amount or date gives 0 and a warning on the quote.
  double GetItemFactor(const TInputControl* control, double amount);
  qint32 ApplyItemFactor(const TInputControl* control, qint32 amount);
  // What the window shows beside an input (the caption of its label row, "ARAP Factor"
  // for txtARAP); its name when it has no label.
  QString Label(const TInputControl& edit) const;
  // ApplyFactor of a bound edit; an amount too large to rate raises EQuoteError naming
  // the input.
  qint32 FactorAmount(const TInputControl* edit, qint32 amount, bool percentMode, double neutral) const;

  // False (message, " 1.00", focus) when the bound experience mod lies outside the plan's
  // bounds; recalculates either way.
  bool CheckExperienceMod();
  // Above 1.00 becomes 1.00 (with a message); then recalculates.
  void CheckValueAtMostOne(TInputControl& edit);
  // What every check does with a value it refuses: the message, the edit put back (to the
  // text, or to the value), the focus when asked, and then the quote recalculated, so
  // that no total of the refused value outlives it.
  void Reset(TInputControl& edit, const QString& message, const QString& text, bool takeFocus);
  void Reset(TInputControl& edit, const QString& message, double value, bool takeFocus);
  // A value put into an edit by code (a stored one, as the quote reopens) meets the check
  // the edit applies when the agent leaves it: its own exit handler runs, with its
  // message and its reset. True when that changed the edit's text (the value was refused
  // or given its sign). Nothing for a control without an exit handler.
  bool CheckAsLeft(TInputControl& edit);
  // The text an edit held when the agent entered it: a refused value goes back to it.
  void RememberEnteredText(const TInputControl& edit);
  // A credit or adjustment given in percent (either sign: the sign is the handler's) is at
  // most 100; false, with a message naming the field and the range, and the text it had
  // when entered put back, otherwise.
  bool CheckPercentAtMost100(TInputControl& edit);
  // A factor is 0 (none) or more; false, with a message and the entered text put back.
  bool CheckFactorNotNegative(TInputControl& edit);

  // The value of a bound edit; the neutral value when it is not bound.
  static double EditValue(const TInputControl* edit, double neutral);
  // ApplyListFactor(list, amount); 0 when it is not bound or has no selection.
  static qint32 ListFactor(const TInputControl* list, double amount);
  static bool HasListSelection(const TInputControl* list);
  // No list, no selection, or the entry the inputs mark default.
  static bool IsDefaultSelection(const TInputControl* list);
  static void SetEditText(TInputControl& edit, const QString& text);
  static void SetEditValue(TInputControl& edit, double value);
  static void SetControlEnabled(TInputControl& control, bool enabled);
  // The shown text of a bound control; empty when not bound.
  static QString ControlText(const TInputControl* control);

 private:
  // The refused edit's text goes back to what it was when entered, and it gets the focus.
  void Refuse(TInputControl& edit, const QString& message);
  void reset(TInputControl& edit, const QString& message, const std::function<void(TInputControl&)>& putBack,
             bool takeFocus);

  TTessaronQuote& quote_;
  std::unique_ptr<TControlInterface> controls_;
  TBound bound_;
  int rateSet_ = 0;
  IInputControlOwner* owner_ = nullptr;
  std::map<const TInputControl*, QString> enteredText_;
};
