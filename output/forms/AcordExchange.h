#pragma once
// The field exchange file of the form window: a line of a field's name, "=" and its
// value for every field (check boxes and radio buttons "X" when set, circle boxes "X"
// when circled).
#include <QString>

class TFormModel;

// Each line's name (the text before the first "=") finds its field, which takes the value
// by the value rule; a circle box is circled when the trimmed value is not empty. Lines
// without a field of their name are skipped. Raises EFormFileError when it cannot be read.
void SetFieldValues(TFormModel& model, const QString& fileName);
// Every field of every page in field-list order; a line break in a value becomes a blank.
// The file is replaced whole (or left as it was when it cannot be written).
void GetFieldValues(const TFormModel& model, const QString& fileName);
