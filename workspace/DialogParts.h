#pragma once
// The pieces every dialog of the workspace is built from: edits and buttons named as tests
// and openers find them, and the row of buttons at a dialog's foot.
#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

QLineEdit* NamedEdit(QWidget* parent, const char* name);
// An edit under the mask (the form "!\(999\)000-0000;1;_"), at most maxLength characters.
QLineEdit* MaskedEdit(QWidget* parent, const char* name, const QString& editMask, int maxLength);
QPushButton* NamedButton(QWidget* parent, const QString& caption, const char* name);
// The buttons pushed to the right; an item before them (left) stays on the left.
QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons, QWidget* left = nullptr);
