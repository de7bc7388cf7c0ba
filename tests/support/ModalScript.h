#pragma once
// Answers the modal dialogs a test opens, by object name, in place of exec(). The dialog is
// shown (so its show handlers run) and the first answer queued for its name works it: fills
// widgets and clicks a named button. The dialog is the active window while it is answered. While the dialog stays open (a refused Close), the
// next answer for its name goes on. A dialog opened by an answer is answered in turn. A
// dialog without an answer fails the test, naming it, and is cancelled; answers left
// unused when the script ends fail it too.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "controls/ModalRunner.h"

class ModalScript {
 public:
  using Answer = std::function<void(QDialog&)>;

  ModalScript() {
    previous_ = kit::SetModalRunner([this](QDialog& dialog) { return run(dialog); });
  }
  ~ModalScript() {
    kit::SetModalRunner(std::move(previous_));
    for (const auto& [name, answer] : answers_) ADD_FAILURE() << "The answer for " << name.toStdString() << " was never used";
  }
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  // Queues an answer for the next showing of the dialog of that object name.
  void answer(const QString& dialogName, Answer answer) { answers_.emplace_back(dialogName, std::move(answer)); }
  // Queues an answer that only clicks a button.
  void click(const QString& dialogName, const QString& button) {
    answer(dialogName, [button](QDialog& d) { ModalScript::clickButton(d, button); });
  }

  // The object names of the dialogs shown, in order.
  QStringList shown;

  // A child of the dialog by object name; fails the test, naming it, when there is none.
  template <typename W = QWidget>
  static W* child(QWidget& root, const QString& name) {
    W* widget = root.findChild<W*>(name);
    if (!widget) ADD_FAILURE() << root.objectName().toStdString() << " has no " << name.toStdString();
    return widget;
  }
  static void clickButton(QWidget& root, const QString& name) {
    if (auto* button = child<QAbstractButton>(root, name)) button->click();
  }
  // Replaces an edit's text as typing would (its change handlers run).
  static void setText(QWidget& root, const QString& name, const QString& text) {
    if (auto* edit = child<QLineEdit>(root, name)) {
      edit->selectAll();
      edit->insert(text);
      if (text.isEmpty()) edit->del();
    }
  }
  // The print dialog's OK, taking the printer as it stands (a test sets its output file).
  void acceptPrintDialog() {
    answer(QStringLiteral("PrintDialog"), [](QDialog& print) {
      auto* buttons = child<QDialogButtonBox>(print, QString());
      ASSERT_NE(buttons, nullptr);
      buttons->button(QDialogButtonBox::Ok)->click();
    });
  }
  static void setChecked(QWidget& root, const QString& name, bool checked) {
    if (auto* box = child<QCheckBox>(root, name); box && box->isChecked() != checked) box->click();
  }

 private:
  int run(QDialog& dialog) {
    const QString name = dialog.objectName();
    shown << name;
    dialog.setResult(0);
    dialog.show();
    // As exec would: the dialog becomes the active window, so focus changes inside it
    // reach its widgets (focus-out handlers run); the opener's window is active again after.
    QWidget* opener = QApplication::activeWindow();
    QApplication::setActiveWindow(&dialog);
    bool answered = false;
    while (dialog.isVisible()) {
      auto it = std::find_if(answers_.begin(), answers_.end(), [&](const auto& a) { return a.first == name; });
      if (it == answers_.end()) {
        ADD_FAILURE() << "The dialog " << name.toStdString() << (answered ? " was left open" : " was not answered");
        dialog.hide();
        QApplication::setActiveWindow(opener);
        return QDialog::Rejected;
      }
      Answer answer = std::move(it->second);
      answers_.erase(it);
      answered = true;
      answer(dialog);
    }
    QApplication::setActiveWindow(opener);
    return dialog.result();
  }

  std::vector<std::pair<QString, Answer>> answers_;
  std::function<int(QDialog&)> previous_;
};
