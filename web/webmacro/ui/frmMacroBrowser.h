#pragma once
// "Web Browser Scripting": the window in which a web script runs, holding the macro frame.
// It keeps the page from being left by keyboard history navigation, starts the script when
// first shown with auto-play set, and stops the run when it closes.
#include <QDialog>

class QWebEngineProfile;
class TframeMacroBrowser;

class TfrmMacroBrowser : public QDialog {
  Q_OBJECT

 public:
  // A profile given is shared with the window the page opened from (not owned).
  explicit TfrmMacroBrowser(QWidget* parent = nullptr, QWebEngineProfile* profile = nullptr);

  TframeMacroBrowser* MacroFrame() const { return MacroFrame_; }

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormShow();
  void FormClose();

  TframeMacroBrowser* MacroFrame_;
  bool closing_ = false;
};
