#pragma once
// Records every message and question (both kinds in `questions`), answers questions from
// a script, and keeps the cursor as a plain value. Installed for the life of the object.
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "foundation/Interaction.h"

class RecordingInteraction final : public IInteraction {
 public:
  struct Message {
    QString text;
    TMsgDlgType type;
    TScreenCursor cursorWhileShown;
  };

  RecordingInteraction() { SetInteraction(this); }
  ~RecordingInteraction() override { SetInteraction(nullptr); }

  void ShowMessage(const QString& text, TMsgDlgType type) override { messages.push_back({text, type, cursor}); }
  bool AskYesNo(const QString& text) override {
    questions.push_back(text);
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  TQuestionAnswer AskYesNoCancel(const QString& text) override {
    questions.push_back(text);
    if (yesNoCancelAnswers.empty()) return TQuestionAnswer::Cancel;
    const TQuestionAnswer answer = yesNoCancelAnswers.front();
    yesNoCancelAnswers.pop_front();
    return answer;
  }
  TScreenCursor ScreenCursor() const override { return cursor; }
  void SetScreenCursor(TScreenCursor c) override { cursor = c; }

  QStringList texts() const {
    QStringList out;
    for (const auto& m : messages) out << m.text;
    return out;
  }

  std::vector<Message> messages;
  QStringList questions;
  std::deque<bool> answers;  // scripted answers; No once they run out
  std::deque<TQuestionAnswer> yesNoCancelAnswers;  // Cancel once they run out
  TScreenCursor cursor = TScreenCursor::crDefault;
};
