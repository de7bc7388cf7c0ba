/*
 * Keeps the descriptive texts and database reference of a rate book, and answers availability from
 * the state code alone.
 */
#include "rating/RateBook.h"

TRateBook::TRateBook(quint8 stateCode, QString name, QString path, TCBDatabase& database)
    : StateCode(stateCode), Name(std::move(name)), Path(std::move(path)), Database(database) {}

TRateBook::~TRateBook() = default;

bool TRateBook::IsStateAvailable() const { return StateCode == 0 || StateCode == 3 || StateCode == 4; }
