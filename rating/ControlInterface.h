#pragma once
// The rating inputs of a quote: the rows of WCINPUTS for a form, a year and a plan, each
// with its control (list items from INP_DATA), found again by name, read and restored
// for saving, and turned into premium amounts by the value rules.
//
// Controls are made by the owner given to LoadControls (see rating/InputControl.h):
// TModelControlOwner without a window, TWidgetControlOwner on the quote-detail window.
// A null owner only reads the rows (no controls).
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/DateTime.h"
#include "rating/ControlSpec.h"

class TCBTable;

// What the value to save of an input is: its text, or (check boxes) a number.
struct TStoredValue {
  QString Text;
  double Number = 0;
  bool IsText = true;
};

class TControlInterface {
 public:
  TControlInterface() = default;
  virtual ~TControlInterface();
  TControlInterface(const TControlInterface&) = delete;
  TControlInterface& operator=(const TControlInterface&) = delete;

  std::vector<std::unique_ptr<TControlSpec>> Specs;

  // Clears, then reads the rows of the set (id, id2, formId); a negative form id reads
  // every form of (id, id2). Nothing is read when the set has no row. With an owner the
  // active rows get their controls (a negative Top places the row that far below the
  // last visible control); without one every row is read as a spec only. A set that
  // names one control twice (a set copied onto itself) raises ERateBookError naming the
  // table, the set and the control, and leaves nothing read: the window would show one
  // copy and the quote rate from the other.
  void LoadControls(TCBTable& inputs, TCBTable& items, IInputControlOwner* owner, bool threeD, qint32 year,
                    qint32 formId, qint32 id2, qint32 id);
  // Adds the INP_DATA items of one list (counter 1, 2, ... until one is missing) and
  // selects the last one marked default (nothing when none is).
  static void LoadComboItems(TCBTable& items, TInputControl& combo, qint32 year, qint32 index, qint32 formId,
                             qint32 id);

  // The value to save with the quote; a spec without a control gives an empty text.
  static TStoredValue GetStoredValue(const TControlSpec& spec);
  // Puts a saved value back. A saved list text no longer offered selects the first entry
  // and tells the agent so (the text shown as stored, its control bytes made visible):
  // false then, as the control no longer holds the saved value.
  static bool SetStoredValue(const TControlSpec& spec, const QString& text, double number);

  // The control of the first spec of that name (compared upper-cased); null when none.
  TInputControl* FindControlByName(const QString& name) const;
  TInputControl* GetComboByName(const QString& name) const { return FindControlByName(name); }
  TInputControl* GetEditByName(const QString& name) const { return FindControlByName(name); }
  TInputControl* GetMaskEditByName(const QString& name) const { return FindControlByName(name); }
  TInputControl* GetCheckBoxByName(const QString& name) const { return FindControlByName(name); }
  TControlSpec* FindSpecByName(const QString& name) const;
  TControlSpec* FindSpecByControl(const TInputControl* control) const;
  // The control spec's Index; -1 when the control has no control spec here.
  qint32 GetSpecIndex(const TInputControl* control) const;
  // Frees the named control and its spec; nothing when the name is unknown.
  void RemoveControl(const QString& name);
  void SetSpecValue(const TInputControl* control, double value);
  // Attaches a tier list; a null list is ignored.
  void SetSpecTierList(const TInputControl* control, std::unique_ptr<TTierList> list);

  // Value rules. Amounts are whole dollars; a null control (an input the plan does not
  // have) contributes 0.
  //
  // The edit's value v (currency Value, or the number in the text): 0 when v equals
  // neutral; percent mode: amount * v / 100; factor mode: amount * v - amount, and 0 for a
  // v of 0 or less (a cleared field).
  static qint32 ApplyFactor(const TInputControl* control, qint32 amount, bool percentMode, double neutral);
  // By the selected item's Data_Type: 1 amount * Data1, at least Data2; 2 amount * Data1;
  // 3 Data1 itself; 0 otherwise and when nothing is selected.
  static qint32 ApplyListFactor(const TInputControl* control, qint32 amount);
  // The control spec's Value, or with a tier list the value of the tier that holds the amount or
  // the date. A tier list without a matching row gives 0 and sets *tierMissed.
  double GetItemFactor(const TInputControl* control, double amount, TDateTime date,
                       bool* tierMissed = nullptr) const;
  qint32 ApplyItemFactor(const TInputControl* control, qint32 amount, TDateTime date,
                         bool* tierMissed = nullptr) const;

  // Copies the set (id, sourceId2) of every form, and its list items of year sourceId2,
  // to (targetId, targetId2), which must be new. Raises ERateBookError with
  // CopyControlsRefusal, copying nothing, when it is not.
  static void CopyControls(TCBTable& inputs, TCBTable& items, qint32 id, qint32 targetId2, qint32 targetId,
                           qint32 sourceId2);
  // Why that copy cannot be made: the source set has no row, or the target set already
  // has rows or list items (a second copy of a set is never added to it); "" when it can.
  static QString CopyControlsRefusal(TCBTable& inputs, TCBTable& items, qint32 id, qint32 targetId2, qint32 targetId,
                                     qint32 sourceId2);

  // Frees every spec, its control and its list items.
  void Clear();

 private:
  std::vector<std::unique_ptr<TControlSpec>>::iterator FindByName(const QString& name);
};
