#pragma once
// Stands in for the macro windows: records each showing, answers picks from a script
// (cancel once it runs out) and lets a test edit the variable lists as a user would.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

#include "web/macro/MacroDialogs.h"

class RecordingMacroDialogs final : public IMacroDialogs {
 public:
  struct Pick {
    QStringList items;
    QString caption;
    QString prompt;
  };

  RecordingMacroDialogs() { SetMacroDialogs(this); }
  ~RecordingMacroDialogs() override { SetMacroDialogs(nullptr); }

  bool ShowMacroVars(QStringList& dataIn, QStringList& dataOut) override {
    shownIn.append(dataIn.join(QLatin1Char('|')));
    shownOut.append(dataOut.join(QLatin1Char('|')));
    if (!editVars) return false;
    return editVars(dataIn, dataOut);
  }
  bool ShowListSelect(const QStringList& items, const QString& caption, const QString& prompt, int& index) override {
    picks.push_back({items, caption, prompt});
    index = -1;
    if (pickAnswers.empty()) return false;
    index = pickAnswers.front();
    pickAnswers.pop_front();
    return index >= 0;
  }

  QStringList shownIn, shownOut;  // each showing's lists, lines joined by "|"
  std::function<bool(QStringList& dataIn, QStringList& dataOut)> editVars;  // none: Cancel
  std::vector<Pick> picks;
  std::deque<int> pickAnswers;  // the chosen index; -1 cancels
};
