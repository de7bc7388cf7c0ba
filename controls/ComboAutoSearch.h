#pragma once
// Completion as the user types into a combo box's edit: when the text grows, the first
// item beginning with it (upper case compared) is chosen and its rest selected, so that
// typing goes on over it; when it does not grow, the text up to the caret plus one
// character becomes the text last typed.
#include <QString>
#include <QStringList>
#include <optional>

struct TComboCompletion {
  int Index;       // the item chosen
  QString Text;    // the edit's text now
  int SelStart;    // selected from here to the end
};

class TComboAutoSearch {
 public:
  std::optional<TComboCompletion> Typed(const QStringList& items, const QString& text, int caret);
  const QString& LastTyped() const { return lastTyped_; }
  void Reset() { lastTyped_.clear(); }

  // The item whose text equals text exactly, or -1.
  static int ExactItem(const QStringList& items, const QString& text);

 private:
  QString lastTyped_;
};
