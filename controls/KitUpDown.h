#pragma once
// The standard up-down pair of small arrow buttons (auto-repeating); a click reports up
// (next) or down (previous).
#include <QWidget>
#include <functional>

class QToolButton;

class TKitUpDown : public QWidget {
  Q_OBJECT

 public:
  explicit TKitUpDown(QWidget* parent = nullptr);

  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

  // true for next (up), false for previous (down).
  std::function<void(bool up)> OnClick;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
};
