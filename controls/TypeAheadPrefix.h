#pragma once
// The prefix a user types into a list to find a row: each printable, non-blank character
// typed without Shift, Ctrl or Alt is added (keypad digits as digits); Backspace drops the
// last of two or more; any other key, or a pause of more than two seconds, starts afresh.
// The clock is monotonic and given, so tests can move it by hand.
#include <QString>
#include <QStringList>
#include <functional>

class TTypeAheadPrefix {
 public:
  using Clock = std::function<qint64()>;  // milliseconds, never going back
  static constexpr qint64 TimeOutMs = 2000;

  explicit TTypeAheadPrefix(Clock clock = {});

  // A key press (Windows key code, Shift/Ctrl/Alt held, the text it types). True when it
  // changed the prefix so that a search is due.
  bool Key(int key, Qt::KeyboardModifiers shift, const QString& text);
  const QString& Prefix() const { return prefix_; }

  // The first of the texts that begins with the prefix, ignoring case; -1 when none.
  static int FindRow(const QString& prefix, int count, const std::function<QString(int)>& textOf);

 private:
  void Clear();

  Clock clock_;
  QString prefix_;
  qint64 stamp_;
};
