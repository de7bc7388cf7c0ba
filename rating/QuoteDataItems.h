#pragma once
// Where the quote's numbered data items (TTessaronQuote::GetDataItemText) take the
// agency's details from: the agency profile of the run's application information,
// unless a source is set (tests, or a program without one). An empty function puts the
// run's profile back.
#include <functional>

class TAgencyInformation;

using TDataItemAgencySource = std::function<const TAgencyInformation*()>;
void SetDataItemAgencySource(TDataItemAgencySource source);
// The agency the items use now; null when there is none (the agency items are empty).
const TAgencyInformation* DataItemAgency();
