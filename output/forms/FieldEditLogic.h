#pragma once
// What typing does in the form viewer's in-place editor, without the editor: the input
// filters, the case conversions and the steps after every change of the editor's text.
#include <QChar>
#include <QString>
#include <functional>

class TFormField;
class TFormModel;

// Filter 1 digits; 2 digits and "+,-."; 3 digits and ","; 4 digits, "," and "-"; 5 digits,
// "-" and "/"; 6 letters; 7 letters and digits; any other filter everything.
bool FilterAccepts(int filter, QChar c);
// 1 upper case, 2 lower case, 3 lower case with the first character upper (ASCII letters).
QString ApplyCaseConversion(const QString& text, int conversion);

struct TEditorChange {
  QString Text;        // what the editor shows afterwards
  int Caret = 0;
  bool Modified = false;  // the value changed through the editor (OnModifyField fires)
  bool Advance = false;   // the maximum was reached: the next field is selected
};

// The steps after a change of the editor's text to text with the caret at caret: name
// view renames the field; otherwise the maximum length, the case conversion and the
// field's width (fits gives how many leading characters fit) shape the text, which is set
// by the value rule.
TEditorChange ApplyEditorText(TFormModel& model, TFormField& field, const QString& text, int caret,
                              const std::function<int(const QString&)>& fits);
