#pragma once
// Enter as Tab on a form: while Enabled, Enter moves the focus on to the next control in
// tab order and goes no further; every other key reaches the key handler the form had
// before. Dialog keys still come first (a focused push button clicks on Enter).
#include <QObject>
#include <QPointer>

#include "controls/FormKeyPreview.h"

class TEnterAsTab : public QObject {
  Q_OBJECT

 public:
  // Takes over the form's key-down handler, keeping the one it had.
  explicit TEnterAsTab(QWidget* form);
  ~TEnterAsTab() override;

  bool Enabled = false;

  // Switches on and puts the own handler back on the form.
  void Activate();
  // Switches off and gives the form its own handler back.
  void Deactivate();

  void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);

  // Whether the form's handler is this component's (not the saved one).
  bool Installed() const { return installed_; }

 private:
  void Install();
  void Restore();

  QPointer<TFormKeyPreview> preview_;
  TFormKeyPreview::KeyDownHandler saved_;
  bool installed_ = false;
};
