#pragma once
// What the print choice ("Printing Options") prints: the chosen kind, then the checked
// documents once per printed copy, but only after the worksheet or the ACORD form was
// actually printed (a cancelled or refused one prints no documents).
#include <QList>

#include "foundation/Document.h"

enum class TPrintType { Worksheet, Acord, Finance, PoolApp };

// The print jobs of one quote.
class IQuotePrintJobs {
 public:
  virtual ~IQuotePrintJobs() = default;
  // The copies printed (the print dialog's count); 0 when nothing was printed.
  virtual int PrintWorksheet() = 0;
  // Whether the form was printed from its window.
  virtual bool PrintAcordForm() = 0;
  virtual void PrintFinanceAgreement() = 0;
  virtual void PrintPoolApplication() = 0;
  virtual void PrintTextDocument(const TDocument& document) = 0;
};

// Runs the choice; documentsShown tells whether the dialog showed its document list.
void RunPrintChoice(TPrintType type, const QList<TDocument>& checked, bool documentsShown, IQuotePrintJobs& jobs);
