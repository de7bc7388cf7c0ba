#pragma once
// Edit masks of the input table ("999-999-999/999;1;_": picture, keep-literals flag,
// blank character) as Qt input masks.
#include <QString>

// The Qt input mask of an edit mask: 0 required digit, 9 optional digit, L/l letter,
// A/a letter or digit, C/c any character, # digit or sign, > < case, <> no case change,
// \ literal; anything else stands for itself. The blank character (third part, "_"
// when there is none) becomes the mask's blank. An empty mask gives an empty one.
QString QtInputMask(const QString& editMask);
