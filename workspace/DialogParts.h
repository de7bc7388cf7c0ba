#pragma once
// The pieces every dialog of the workspace is built from: edits and buttons named as tests
// and openers find them, and the row of buttons at a dialog's foot.
#include <QString>
#include <initializer_list>
#include <utility>

class QDialog;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;
class TCurrencyEdit;
class TEnterAsTab;
struct TEntryRefusal;

QLineEdit* NamedEdit(QWidget* parent, const char* name);
// A titled group of labelled fields, one row each.
QGroupBox* FieldGroup(QWidget* parent, const QString& title, std::initializer_list<std::pair<QString, QWidget*>> rows);
// An edit under the mask (the form "!\(999\)000-0000;1;_"), at most maxLength characters.
QLineEdit* MaskedEdit(QWidget* parent, const char* name, const QString& editMask, int maxLength);
QPushButton* NamedButton(QWidget* parent, const QString& caption, const char* name);
// The buttons pushed to the right; an item before them (left) stays on the left.
QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons, QWidget* left = nullptr);
// A button that takes Enter only while it has the focus (never as the default).
QPushButton* FocusOnlyButton(QWidget* parent, const QString& caption, const char* name);
// Whole dollars, shown as "$,0;-$,0"; leaving it with a payroll beyond the largest a
// class holds (either way) is refused with the agent's message, the field keeping the focus.
TCurrencyEdit* PayrollEdit(QWidget* parent, const QString& name);
// Enter moves to the next field (a focused button still clicks).
TEnterAsTab* AddEnterAsTab(QDialog& form);
// An information box with the message, then the focus on the named field.
void ShowRefusal(QWidget& form, const TEntryRefusal& refusal);
