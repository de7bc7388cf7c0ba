#pragma once
// Small field handlers the state quotes share: what happens to an edit when the agent
// enters or leaves it.
class TInputControl;

// The first 30 characters of the text are selected (entering or clicking an edit).
void SelectLeadingText(TInputControl& edit);
// Text := -|value| (credits are always entered as credits).
void MakeValueNegative(TInputControl& edit);
// Text := |value| (rates are never negative).
void MakeValuePositive(TInputControl& edit);
