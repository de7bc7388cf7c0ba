#pragma once
// Qt's own (non-native) file dialog as the file-name and directory fields show it: the
// chosen names are looked at before the dialog closes, which may keep it open, leave them
// to Qt's own checks, or take a folder that Qt's folder mode would refuse because it does
// not exist yet; and a Help button shows a help context.
#include <QFileDialog>
#include <QStringList>
#include <functional>

enum class TDialogCheck { Refuse, QtChecks, Take };

class TKitFileDialog : public QFileDialog {
  Q_OBJECT

 public:
  explicit TKitFileDialog(QWidget* parent = nullptr);

  // Adds a "&Help" button (named btnHelp) that shows the help context; nothing for 0.
  static void AddHelpButton(QFileDialog& dialog, int helpContext);

  std::function<TDialogCheck(const QStringList& chosen)> CheckChoice;

  void accept() override;
};
