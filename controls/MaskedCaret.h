#pragma once
// A masked edit shows its empty places as blanks. A click past what was typed would put
// the caret behind those blanks, where no character can go, and what the agent types next
// would be lost; the caret goes to the first empty place instead, as it does when the
// edit is entered by Tab.
#include <QObject>
#include <QString>

class QLineEdit;

class TMaskedCaret : public QObject {
 public:
  // Watches the edit's clicks for as long as the edit lives.
  static void Install(QLineEdit& edit);
  // The first place of the edit's mask that is still empty; the text's length when none is.
  static int FirstEmptyPlace(const QLineEdit& edit);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  explicit TMaskedCaret(QLineEdit& edit);
};
