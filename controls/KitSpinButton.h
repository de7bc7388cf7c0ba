#pragma once
// A square button split by its diagonal into an up half and a down half. Holding a half
// repeats its click: after 400 ms, then every 100 ms.
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "controls/RepeatTimer.h"

enum class TSpinButtonState { sbNotDown, sbTopDown, sbBottomDown };

class TKitSpinButton : public QWidget {
  Q_OBJECT

 public:
  explicit TKitSpinButton(QWidget* parent = nullptr);
  ~TKitSpinButton() override;

  TSpinButtonState Down() const { return down_; }
  // The "KITSPINUP" and "KITSPINDOWN" glyphs unless others are given (a null one puts
  // the drawn one back).
  QPixmap UpGlyph() const { return upGlyph_; }
  void SetUpGlyph(const QPixmap& glyph);
  QPixmap DownGlyph() const { return downGlyph_; }
  void SetDownGlyph(const QPixmap& glyph);
  QWidget* FocusControl() const { return focusControl_; }
  void SetFocusControl(QWidget* control) { focusControl_ = control; }

  void SetRepeatTimer(std::unique_ptr<IRepeatTimer> timer);
  IRepeatTimer* RepeatTimer() const { return timer_.get(); }

  // The image of a state as painted (rebuilt with size, glyph or enabled changes).
  QImage StateImage(TSpinButtonState state) const;

  QSize sizeHint() const override { return QSize(20, 20); }

  std::function<void()> OnTopClick;
  std::function<void()> OnBottomClick;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void TimerExpired();
  void ClickHalf(TSpinButtonState half);
  void SetDownState(TSpinButtonState state);
  void EnsureTimer();

  TSpinButtonState down_ = TSpinButtonState::sbNotDown;
  TSpinButtonState lastDown_ = TSpinButtonState::sbNotDown;
  QPixmap upGlyph_;
  QPixmap downGlyph_;
  bool dragging_ = false;
  QPointer<QWidget> focusControl_;
  std::unique_ptr<IRepeatTimer> timer_;
};
