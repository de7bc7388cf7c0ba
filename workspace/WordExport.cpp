/*
 * Turns a quote's numbered values into named form fields and puts them into a word-processor
 * document. The items from WordExportItems go to TWordExport::Run, which refuses a .doc, opens the
 * document, sets the fields it has, saves it and hands the saved file to the desktop. Names
 * without a field are collected rather than stopping the run.
 */
#include "workspace/WordExport.h"

#include <QFileInfo>

#include "foundation/Exception.h"
#include "foundation/MessageBoxes.h"
#include "foundation/Shell.h"
#include "output/wordproc/WordApplication.h"

std::vector<TWordExportItem> WordExportItems(const TQuoteDataInfoList& list) {
  std::vector<TWordExportItem> items;
  items.reserve(list.size());
  for (const TQuoteDataInfo& info : list) items.push_back({QStringLiteral("F%1").arg(info.FieldNo), info.Value});
  return items;
}

QString WordExportRefusal(const QString& documentFile) {
  // Only the text after the last dot counts, in either case: form.DOC is refused, form.docx
  // passes.
  if (QFileInfo(documentFile).suffix().compare(QStringLiteral("doc"), Qt::CaseInsensitive) != 0) return QString();
  return QStringLiteral("The application document ") + documentFile +
         QStringLiteral(" is a .doc file, which this program cannot fill; only .docx documents can be filled.");
}

QStringList TWordExport::Run(const QString& documentFile, const std::vector<TWordExportItem>& items) {
  if (const QString refusal = WordExportRefusal(documentFile); !refusal.isEmpty()) throw Exception(refusal);
  TWordApplication application;
  status(QStringLiteral("Starting the word processor..."));
  application.Connect();
  status(QStringLiteral("Opening Document..."));
  const std::unique_ptr<TWordDocument> document = application.Open(documentFile);
  QStringList missing;
  const int count = int(items.size());
  for (int i = 0; i < count; ++i) {
    status(QStringLiteral("Processing Field %1 of %2").arg(i).arg(count));
    const TWordExportItem& item = items[size_t(i)];
    // A missing name that occurs in several items is reported once.
    if (document->HasFormField(item.Name)) document->SetFormField(item.Name, item.Value);
    else if (!missing.contains(item.Name)) missing << item.Name;
  }
  status(QStringLiteral("Showing the document..."));
  // Saved first, because the desktop's program reads the file from disk.
  document->Save();
  const int shown = ShellOpen(document->FileName(), QString(), QString(), SW_SHOWNORMAL);
  application.Disconnect();
  // By the ShellExecute convention a value of 32 or less is an error code.
  if (shown <= 32) ShowError(ShellOpenFailureMessage(document->FileName(), shown));
  if (!missing.isEmpty())
    ShowInformation(QStringLiteral("The document has no field named: ") + missing.join(QStringLiteral(", ")));
  return missing;
}
