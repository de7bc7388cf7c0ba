#pragma once
// The value of a masked edit: what the agent typed, with the mask's literals kept.
class QLineEdit;
class QString;

// The edit's text; empty when the edit has a mask and nothing was typed into it (its
// text holds no letter or digit, only the literals such as "()-"), so an empty phone
// is stored and printed as empty, never as the mask's punctuation.
QString MaskedText(const QLineEdit& edit);
