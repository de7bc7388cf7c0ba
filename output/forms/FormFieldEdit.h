#pragma once
// The one in-place editor of the form viewer: a frameless line edit that moves from field
// to field.
#include <QLineEdit>
#include <functional>

class TFormField;
class TTVKFormViewer;

class TFormFieldEdit : public QLineEdit {
  Q_OBJECT
 public:
  using TFieldEvent = std::function<void(QObject* sender, TFormField* field)>;

  explicit TFormFieldEdit(TTVKFormViewer& viewer);
  TFormField* Field() const { return field_; }
  // Fires OnExitField for the old field, then shows (and places) the new one or hides.
  void Attach(TFormField* field);
  // Shows the field's value (its name in name view) without handling it as typing.
  void ShowFieldText(bool selectWhole);

  TFieldEvent OnEnterField;
  TFieldEvent OnExitField;
  bool InChange = false;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void TextEdited(const QString& text);
  TTVKFormViewer& viewer_;
  TFormField* field_ = nullptr;
};
