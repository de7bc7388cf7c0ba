#pragma once
// The rating inputs of the quote window whose values the quote saves (a Data_Field of 1
// or more) keep their text in the TEXT field of the customer table CUSTWCUI.
#include <QString>

class QLineEdit;
class TCBTable;
class TControlSpec;

// Binds such an edit to that field (BindToStoredWidth): with the Max_Length its row gave
// it where it was made, the agent can type no more than the narrower of the two, so a
// saved quote keeps what was typed whole. An input that is not saved keeps its row's
// limit only; a masked edit's mask fixes its length.
void BindSavedInput(QLineEdit& edit, const TControlSpec& spec, TCBTable* controlValues);
