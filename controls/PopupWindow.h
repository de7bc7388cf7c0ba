#pragma once
// The borderless window an edit-with-button drops down below (or above) itself. It
// never takes the focus, so the edit keeps it while the user clicks in the pop-up.
#include <QFrame>
#include <QVariant>
#include <functional>

class TPopupWindow : public QFrame {
  Q_OBJECT

 public:
  explicit TPopupWindow(QWidget* editor);

  QWidget* Editor() const { return editor_; }

  // The value shown in the pop-up; each pop-up kind supplies both.
  virtual QVariant GetValue() const = 0;
  virtual void SetValue(const QVariant& value) = 0;
  // Ends the pop-up: raises OnCloseUp with the accept flag (the editor closes it).
  virtual void CloseUp(bool accept);
  // The text the editor shows while the pop-up is open; empty here.
  virtual QString PopupText() const { return QString(); }

  // Moves there without resizing and shows without activating.
  void ShowAt(const QPoint& screenPos);
  void HidePopup();

  std::function<void(bool accept)> OnCloseUp;

 protected:
  // A left release closes the pop-up, accepting when it lies inside.
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QWidget* editor_;
};
