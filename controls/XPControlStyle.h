#pragma once
// The look settings an XP-style control publishes; while not Active the control behaves
// and paints as the plain one.
#include <functional>

class TxpControlStyle {
 public:
  virtual ~TxpControlStyle() = default;
  bool Active() const { return active_; }
  // Stores and has the control rebuild and repaint itself.
  void SetActive(bool value) {
    active_ = value;
    Recreate();
  }

  // Told when the control must rebuild (Recreate) or only repaint its frame (Repaint).
  std::function<void()> OnRecreate;
  std::function<void()> OnRepaint;

 protected:
  void Recreate() const {
    if (OnRecreate) OnRecreate();
  }
  void Repaint() const {
    if (OnRepaint) OnRepaint();
  }

 private:
  bool active_ = true;
};
