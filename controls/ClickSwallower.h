#pragma once
// Keeps a mouse press from reaching any widget while a field refuses to be left: the
// press that took the focus away from the field must not press the button it landed on.
#include <QObject>

class TClickSwallower : public QObject {
 public:
  // Starts swallowing presses application-wide; they reach their widgets again once the
  // object is gone.
  explicit TClickSwallower(QObject* parent);
  ~TClickSwallower() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
};
