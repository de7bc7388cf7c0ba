#pragma once
// The list selection dialog: the user picks one item from a list box, or (editable mode)
// types into a drop-down, optionally a number within bounds.
#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// The range rule of the editable numbers-only mode: the number (0 when the text is none)
// must be at least minimum and at most maximum, each bound tested only when above 0.
// Answers the message to show, "" when the number is in range.
QString ListSelectRangeMessage(const QString& text, int minimum, int maximum);

class TListSelectForm : public QDialog {
  Q_OBJECT

 public:
  explicit TListSelectForm(QWidget* parent = nullptr);

  // The list-box form: the items with the first selected; true on OK with index the
  // chosen item (-1 when none).
  static bool ShowListSelect(const QStringList& items, const QString& caption, const QString& prompt, int& index);

  // Chooses between the list box and the drop-down, and lays the form out again.
  void SetUseListBox(bool value);
  void SetItems(const QStringList& items);
  void SetPrompt(const QString& prompt);
  // The drop-down accepts typing, up to maxLength characters (0: no limit).
  void SetEditable(bool editable, int maxLength, const QString& defaultText);
  // Only digits and backspace may be typed; OK checks the bounds (0: not checked).
  void SetNumbersOnly(bool numbersOnly, int minimum, int maximum);
  int ItemIndex() const;
  QString Text() const;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void btnOKClick();
  void Arrange();

  QLabel* lblPrompt_;
  QComboBox* cboItems_;
  QListWidget* lstItems_;
  QPushButton* btnOK_;
  QPushButton* btnCancel_;
  bool useListBox_ = false;
  bool numbersOnly_ = false;
  int minimum_ = 0;
  int maximum_ = 0;
};
