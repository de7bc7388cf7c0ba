#pragma once
// A list box whose items carry a check (box, radio button or check mark) with three
// states and an enabled flag each. Space, "+", "-" and clicks on the check strip toggle;
// the states can be kept in a form placement's storage.
#include <memory>

#include "controls/KitCustomListBox.h"

class TFormPlacement;
class TIniLink;
class TIniObject;

// The stored numbers (never Qt::CheckState's).
enum TCheckBoxState { cbUnchecked = 0, cbChecked = 1, cbGrayed = 2 };
enum class TCheckKind { ckCheckBoxes = 0, ckRadioButtons = 1, ckCheckMarks = 2 };

class TKitCheckListBox : public TKitCustomListBox {
  Q_OBJECT

 public:
  explicit TKitCheckListBox(QWidget* parent = nullptr);
  ~TKitCheckListBox() override;

  // Check image width plus 2.
  static constexpr int kCheckWidth = 18;
  static constexpr int kCheckImageWidth = 16;
  static constexpr int kCheckImageHeight = 13;

  bool AllowGrayed() const;
  void SetAllowGrayed(bool value) { allowGrayed_ = value; }
  TCheckKind CheckKind() const { return checkKind_; }
  void SetCheckKind(TCheckKind value);

  // In radio-button mode anything but checked reads unchecked.
  TCheckBoxState State(int index) const;
  void SetState(int index, TCheckBoxState state);
  void SetChecked(int index, bool checked);
  bool GetChecked(int index) const;
  bool EnabledItem(int index) const;
  void SetItemEnabled(int index, bool enabled);
  // Radio-button mode: the first checked item; -1 otherwise or when none.
  int CheckedIndex() const;
  void SetCheckedIndex(int value);
  // Check boxes and check marks only: every item (only the enabled ones) to the state.
  void ApplyState(TCheckBoxState state, bool enabledOnly);
  // Radio-button mode with items: exactly one checked (the first when none was).
  void EnsureRadioInvariant();
  // The user's toggle: unchecked -> grayed (AllowGrayed) or checked, checked -> unchecked,
  // grayed -> checked; only enabled items; then OnClickCheck.
  void ToggleClickCheck(int index);

  // "Count" and "Item<n>" keys of the section.
  void SaveStatesTo(TIniObject* ini, const QString& section) const;
  void RestoreStatesFrom(const TIniObject* ini, const QString& section);
  // Keeps the states in the placement's storage, section root + default section.
  TFormPlacement* IniStorage() const;
  void SetIniStorage(TFormPlacement* placement);

  void DrawItem(QPainter& painter, int index, const QRect& rect, QStyle::State state) override;
  int GetItemWidth(int index) const override;
  int GetItemHeight(int index) const override;

  std::function<void()> OnClickCheck;
  std::function<void(int index)> OnStateChange;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void StoreState(int index, TCheckBoxState state);
  TCheckBoxState RawState(int index) const;
  void RepaintItem(int index);

  bool allowGrayed_ = false;
  TCheckKind checkKind_ = TCheckKind::ckCheckBoxes;
  bool updatingStates_ = false;
  std::unique_ptr<TIniLink> iniLink_;
};
