/*
 * Collects typed characters into a search prefix and finds the row that starts with it. Key drops
 * a stale prefix first, then extends, shortens or clears it; the caller runs FindRow only when Key
 * returns true.
 */
#include "controls/TypeAheadPrefix.h"

#include <QElapsedTimer>

#include "controls/WinKeyCode.h"

namespace {

qint64 monotonicMs() {
  // Started on the first call and shared by every object without a clock of its own; only
  // differences between readings matter.
  static QElapsedTimer timer = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return timer.elapsed();
}

}  // namespace

TTypeAheadPrefix::TTypeAheadPrefix(Clock clock) : clock_(clock ? std::move(clock) : Clock(monotonicMs)) {
  stamp_ = clock_();
}

void TTypeAheadPrefix::Clear() {
  prefix_.clear();
  stamp_ = clock_();
}

bool TTypeAheadPrefix::Key(int key, Qt::KeyboardModifiers shift, const QString& text) {
  if (clock_() - stamp_ > TimeOutMs) Clear();
  if (key == kit::VK_BACK) {
    if (prefix_.size() >= 2) {
      // The time stamp is left alone here, so the pause still counts from the last added
      // character.
      prefix_.chop(1);
      return true;
    }
  } else if (shift == Qt::NoModifier && text.size() == 1 && text[0].isPrint() && !text[0].isSpace()) {
    prefix_ += text;
    stamp_ = clock_();
    return true;
  }
  // Backspace on a prefix of fewer than two characters also ends up here, so no search follows.
  Clear();
  return false;
}

int TTypeAheadPrefix::FindRow(const QString& prefix, int count, const std::function<QString(int)>& textOf) {
  // Every text starts with an empty prefix, so without this test row 0 would match.
  if (prefix.isEmpty()) return -1;
  for (int i = 0; i < count; ++i)
    if (textOf(i).startsWith(prefix, Qt::CaseInsensitive)) return i;
  return -1;
}
