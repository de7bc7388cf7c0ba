#pragma once
// Answers the e-mail plug-in's recipient window ("frmEmailRecipients"), which the plug-in
// runs itself (it is no part of the program, so the modal script cannot reach it): when
// the window is shown, the next queued answer types To and Cc and clicks Send or Cancel.
// What each showing offered is recorded; a window left open after Send (a list it
// refused) takes the next answer. A window without an answer fails the test and is
// cancelled; answers never used fail it too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <deque>
#include <optional>
#include <vector>

class EmailRecipientsWindow : public QObject {
 public:
  struct Shown {
    QString subject, attachment, to, cc;  // as the window offered them
    QString focus;                        // the object name of the focused field
    bool sendIsDefault = false;
    QWindow* transientParent = nullptr;
    QStringList errors;  // what the window said about refused lists
  };

  EmailRecipientsWindow() { qApp->installEventFilter(this); }
  ~EmailRecipientsWindow() override {
    qApp->removeEventFilter(this);
    if (!answers_.empty()) ADD_FAILURE() << answers_.size() << " answer(s) for the recipient window never used";
  }

  // Send with To and Cc typed in (nullopt leaves a field as the window filled it).
  void send(std::optional<QString> to = std::nullopt, std::optional<QString> cc = std::nullopt) {
    answers_.push_back({true, std::move(to), std::move(cc)});
  }
  void cancel() { answers_.push_back({false, std::nullopt, std::nullopt}); }

  std::vector<Shown> shown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("frmEmailRecipients")) {
      if (auto* dialog = qobject_cast<QDialog*>(watched)) {
        shown.push_back(Describe(*dialog));
        // Answered once the window's own loop runs.
        QPointer<QDialog> guard(dialog);
        QMetaObject::invokeMethod(
            this, [this, guard] { if (guard) Answer(*guard); }, Qt::QueuedConnection);
      }
    }
    return false;
  }

 private:
  struct Reply {
    bool send;
    std::optional<QString> to, cc;
  };

  static QString TextOf(QDialog& d, const char* name) {
    if (auto* label = d.findChild<QLabel*>(QLatin1String(name))) return label->toolTip();
    if (auto* edit = d.findChild<QLineEdit*>(QLatin1String(name))) return edit->text();
    ADD_FAILURE() << "the recipient window has no " << name;
    return QString();
  }

  static Shown Describe(QDialog& d) {
    Shown s;
    s.subject = TextOf(d, "lblSubject");
    s.attachment = TextOf(d, "lblAttachment");
    s.to = TextOf(d, "txtTo");
    s.cc = TextOf(d, "txtCc");
    if (QWidget* focus = d.focusWidget()) s.focus = focus->objectName();
    if (auto* button = d.findChild<QPushButton*>(QStringLiteral("btnSend"))) s.sendIsDefault = button->isDefault();
    return s;
  }

  static void Type(QDialog& d, const char* name, const std::optional<QString>& text) {
    if (!text) return;
    if (auto* edit = d.findChild<QLineEdit*>(QLatin1String(name))) {
      edit->selectAll();
      edit->insert(*text);
      if (text->isEmpty()) edit->del();
    }
  }

  void Answer(QDialog& d) {
    // Transient parent once shown: the window's native window exists by now.
    if (d.windowHandle()) shown.back().transientParent = d.windowHandle()->transientParent();
    while (d.isVisible()) {
      if (answers_.empty()) {
        ADD_FAILURE() << "the recipient window was not answered";
        d.reject();
        return;
      }
      const Reply reply = answers_.front();
      answers_.pop_front();
      Type(d, "txtTo", reply.to);
      Type(d, "txtCc", reply.cc);
      if (auto* button = d.findChild<QPushButton*>(reply.send ? QStringLiteral("btnSend") : QStringLiteral("btnCancel")))
        button->click();
      if (d.isVisible())
        if (auto* error = d.findChild<QLabel*>(QStringLiteral("lblError"))) shown.back().errors << error->text();
    }
  }

  std::deque<Reply> answers_;
};
