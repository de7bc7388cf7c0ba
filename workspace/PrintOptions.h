#pragma once
// What "Printing Options" offers for a quote, and which documents each print type takes.
#include <QList>
#include <QString>

#include "foundation/Document.h"

class TTessaronQuote;

// A document's kind (its ReqOption): 0 optional, 1 always printed with the ACORD form,
// 2 printed with the ACORD form when the quote has a construction-credit class.
struct TDocumentRowState {
  bool Checked = false;
  bool Enabled = true;
};
TDocumentRowState VerifyOptions(int kind, bool acordChosen, bool hasConstructionCredit);

struct TPrintTypeSetup {
  QList<TDocument> Documents;
  bool PoolApp = false;
  QString PoolName;
  bool HasFinance = false;
  bool HasConstructionCredit = false;
};
// The plan's documents (the plan key of kind 6), its pool application and the quote's
// finance agreement and construction-credit class.
TPrintTypeSetup PrintTypeSetupOf(TTessaronQuote& quote);
