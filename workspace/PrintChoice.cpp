/*
 * Runs the chosen print job, whose copy count decides whether the checked documents follow.
 * Finance and PoolApp leave the count at 0, so they print no documents.
 */
#include "workspace/PrintChoice.h"

#include "foundation/Interaction.h"

void RunPrintChoice(TPrintType type, const QList<TDocument>& checked, bool documentsShown, IQuotePrintJobs& jobs) {
  int copies = 0;
  switch (type) {
    case TPrintType::Acord: copies = jobs.PrintAcordForm() ? 1 : 0; break;
    case TPrintType::Finance: jobs.PrintFinanceAgreement(); break;
    case TPrintType::PoolApp: jobs.PrintPoolApplication(); break;
    case TPrintType::Worksheet: copies = jobs.PrintWorksheet(); break;
  }
  if (copies <= 0 || !documentsShown || checked.isEmpty()) return;
  const TCursorScope hourglass(TScreenCursor::crHourGlass);
  // Documents are not collated: A and B at two copies print as A, A, B, B.
  for (const TDocument& document : checked)
    for (int copy = 0; copy < copies; ++copy) jobs.PrintTextDocument(document);
}
