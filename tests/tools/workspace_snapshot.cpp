// workspace-snapshot --state MA|NJ [--class CODE=PAYROLL:EMPLOYEES]... --out FILE.png
//
// Starts the program's real main window on the program folder of the environment
// (KELVOR_PROGRAM_DIR, KELVOR_HOME), answers its dialogs as an agent would (the state
// choice, the class-code window and its payroll dialogs), saves a picture of the main
// window and prints what the quote window shows:
//   caption: <the quote window's caption>
//   row: phrase|code|payroll|rate|premium      (one per class, as listed)
//   total: $N
// Exit 0 when the quote was made and shown; 1 on a usage error, an unexpected dialog or
// message, or a picture that could not be saved.
#include <QApplication>
#include <algorithm>
#include <QDialog>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextStream>
#include <cstdio>
#include <deque>
#include <functional>
#include <utility>

#include "../support/ClassWindowScript.h"
#include "controls/ListViewSorted.h"
#include "controls/ModalRunner.h"
#include "foundation/ApplicationFileName.h"
#include "foundation/Interaction.h"
#include "foundation/StateTable.h"
#include "workspace/UnavailableWebServices.h"
#include "workspace/ui/WC_MDI.h"
#include "workspace/ui/frmTessaronDetail.h"

namespace {

QTextStream& err() {
  static QTextStream stream(stderr);
  return stream;
}

// Messages go to the error output and count as failures; questions are answered No.
class ToolInteraction final : public IInteraction {
 public:
  void ShowMessage(const QString& text, TMsgDlgType) override {
    err() << "message: " << text << Qt::endl;
    ++messages;
  }
  bool AskYesNo(const QString& text) override {
    err() << "question (No): " << text << Qt::endl;
    return false;
  }
  TQuestionAnswer AskYesNoCancel(const QString& text) override {
    err() << "question (Cancel): " << text << Qt::endl;
    return TQuestionAnswer::Cancel;
  }
  TScreenCursor ScreenCursor() const override { return cursor_; }
  void SetScreenCursor(TScreenCursor cursor) override { cursor_ = cursor; }
  int messages = 0;

 private:
  TScreenCursor cursor_ = TScreenCursor::crDefault;
};

// Answers the dialogs by object name, in the order queued; any other dialog is cancelled
// and counted.
class DialogAnswers {
 public:
  using Answer = std::function<void(QDialog&)>;
  DialogAnswers() {
    kit::SetModalRunner([this](QDialog& dialog) { return run(dialog); });
  }
  ~DialogAnswers() { kit::SetModalRunner({}); }
  void answer(const QString& name, Answer a) { answers_.emplace_back(name, std::move(a)); }
  int unexpected = 0;

 private:
  int run(QDialog& dialog) {
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    QWidget* opener = QApplication::activeWindow();
    QApplication::setActiveWindow(&dialog);
    while (dialog.isVisible()) {
      auto it = std::find_if(answers_.begin(), answers_.end(),
                             [&](const auto& a) { return a.first == dialog.objectName(); });
      if (it == answers_.end()) {
        err() << "unexpected dialog: " << dialog.objectName() << Qt::endl;
        ++unexpected;
        dialog.reject();
        break;
      }
      Answer a = std::move(it->second);
      answers_.erase(it);
      a(dialog);
    }
    QApplication::setActiveWindow(opener);
    return dialog.result();
  }
  std::deque<std::pair<QString, Answer>> answers_;
};

int usage() {
  err() << "usage: workspace-snapshot --state MA|NJ [--class CODE=PAYROLL:EMPLOYEES]... --out FILE.png" << Qt::endl;
  return 1;
}

bool parseClass(const QString& text, TClassEntry& entry) {
  const QString code = text.section(QLatin1Char('='), 0, 0).trimmed();
  const QString amounts = text.section(QLatin1Char('='), 1);
  bool payrollOk = false, employeesOk = true;
  entry.Code = code;
  entry.Payroll = amounts.section(QLatin1Char(':'), 0, 0).remove(QLatin1Char(',')).toInt(&payrollOk);
  const QString employees = amounts.section(QLatin1Char(':'), 1);
  entry.Employees = employees.isEmpty() ? 0 : employees.toInt(&employeesOk);
  return !code.isEmpty() && payrollOk && employeesOk && entry.Payroll >= 0 && entry.Employees >= 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QString state, out;
  std::vector<TClassEntry> classes;
  const QStringList args = app.arguments().mid(1);
  for (int i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (i + 1 >= args.size()) return usage();
    const QString value = args[++i];
    if (arg == QLatin1String("--state")) {
      state = value.trimmed().toUpper();
    } else if (arg == QLatin1String("--out")) {
      out = value;
    } else if (arg == QLatin1String("--class")) {
      TClassEntry entry;
      if (!parseClass(value, entry)) return usage();
      classes.push_back(entry);
    } else {
      return usage();
    }
  }
  if (StateAbbrevToID(state) == 0 || out.isEmpty()) return usage();

  // The program's own INI files and log names.
  SetApplicationFileName(QStringLiteral("kelvorwc"));
  ToolInteraction interaction;
  SetInteraction(&interaction);
  DialogAnswers dialogs;
  // Without an active state in About.ini the program asks for one.
  dialogs.answer(QStringLiteral("frmStateList"), [state](QDialog& d) {
    auto* list = d.findChild<QListWidget*>(QStringLiteral("lstPlans"));
    for (int row = 0; list && row < list->count(); ++row)
      if (list->item(row)->data(Qt::UserRole).toInt() == StateAbbrevToID(state)) {
        list->setCurrentRow(row);
        return d.accept();
      }
    d.reject();
  });
  TUnavailableWebServices web;
  int rc = 0;
  {
    std::unique_ptr<TWC_MDI> window = TWC_MDI::Create(web);
    window->resize(1280, 1000);
    window->show();
    TfrmTessaronDetail* quoteWindow = window->ActiveQuoteWindow();
    if (!quoteWindow) {
      err() << "no quote window opened" << Qt::endl;
      rc = 1;
    } else {
      if (!classes.empty()) {
        QueueClassEntries([&dialogs](const QString& name, DialogAnswers::Answer a) { dialogs.answer(name, std::move(a)); },
                          classes);
        quoteWindow->btnAdd->click();
      }
      QApplication::processEvents();
      QTextStream outStream(stdout);
      outStream << "caption: " << quoteWindow->windowTitle() << Qt::endl;
      for (int i = 0; i < quoteWindow->lstClasses->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = quoteWindow->lstClasses->topLevelItem(i);
        QStringList columns;
        for (int c = 0; c < 5; ++c) columns << row->text(c);
        outStream << "row: " << columns.join(QLatin1Char('|')) << Qt::endl;
      }
      outStream << "total: " << quoteWindow->txtTotalPremium->text() << Qt::endl;
      if (!window->grab().save(out)) {
        err() << "the picture could not be saved to " << out << Qt::endl;
        rc = 1;
      }
      if (quoteWindow->lstClasses->topLevelItemCount() != static_cast<int>(classes.size())) rc = 1;
    }
    if (interaction.messages > 0 || dialogs.unexpected > 0) rc = 1;
    for (QMdiSubWindow* sub : window->mdiArea->subWindowList()) delete sub;
  }
  SetInteraction(nullptr);
  return rc;
}
