#pragma once
// The seam through which code without windows talks to the person at the screen:
// message boxes, yes/no questions and the screen cursor. The program installs the
// window implementation (foundation/ui); tests install a recording one; without
// either, messages go to standard error and questions are answered No.
#include <QString>

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The answer to a question with Yes, No and Cancel.
enum class TQuestionAnswer { Yes, No, Cancel };

enum class TScreenCursor { crDefault, crHourGlass, crAppStart, crArrow };

class IInteraction {
 public:
  virtual ~IInteraction() = default;
  // A modal box with an OK button. The text arrives as the message dialog takes it
  // (every "&" already doubled by the caller).
  virtual void ShowMessage(const QString& text, TMsgDlgType type) = 0;
  // A modal confirmation box with Yes and No; true for Yes.
  virtual bool AskYesNo(const QString& text) = 0;
  // A modal confirmation box with Yes, No and Cancel. An implementation that cannot ask
  // answers Cancel, which changes nothing.
  virtual TQuestionAnswer AskYesNoCancel(const QString& text) { return TQuestionAnswer::Cancel; }
  virtual TScreenCursor ScreenCursor() const = 0;
  virtual void SetScreenCursor(TScreenCursor cursor) = 0;
};

// The installed implementation; never null.
IInteraction& Interaction();
// Installs an implementation (not owned); null puts back the standard-error one.
void SetInteraction(IInteraction* interaction);

// Sets a cursor for the life of the scope and puts the previous one back.
class TCursorScope {
 public:
  explicit TCursorScope(TScreenCursor cursor) : saved_(Interaction().ScreenCursor()) {
    Interaction().SetScreenCursor(cursor);
  }
  ~TCursorScope() { Interaction().SetScreenCursor(saved_); }
  TCursorScope(const TCursorScope&) = delete;
  TCursorScope& operator=(const TCursorScope&) = delete;

 private:
  TScreenCursor saved_;
};
