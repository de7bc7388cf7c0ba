#pragma once
// A form's key preview: its OnKeyDown sees every key pressed inside the form (an MDI child
// too; pop-ups are windows of their own) before the focused control does. Setting the key
// to 0 stops it there. Dialog keys come first: Enter clicks a focused push button or a
// Default gradient button, Escape a Cancel one.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class TFormKeyPreview : public QObject {
  Q_OBJECT

 public:
  using KeyDownHandler = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;

  // The form's preview, made on first use; it lives as long as the form.
  static TFormKeyPreview* For(QWidget* form);
  // The preview a form has, or null.
  static TFormKeyPreview* Find(const QWidget* form);

  QWidget* Form() const { return form_; }

  // Offers Enter or Escape to the form's buttons; true when one took it.
  static bool DialogKey(QWidget* form, int key, Qt::KeyboardModifiers shift);

  KeyDownHandler OnKeyDown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit TFormKeyPreview(QWidget* form);
  bool Inside(const QWidget* w) const;

  QPointer<QWidget> form_;
};
