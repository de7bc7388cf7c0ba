#pragma once
// The Massachusetts application document filled from a quote's items through the
// word-processor stand-in: a new copy of the template, its fields set, then shown with the
// desktop's default program. Fields the document lacks are skipped and named at the end.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "rating/QuoteDataInfo.h"

struct TWordExportItem {
  QString Name;
  QString Value;
};

// The application's items: each field number as the field "F" + number.
std::vector<TWordExportItem> WordExportItems(const TQuoteDataInfoList& list);

// Why the document cannot be filled (a .doc file), or empty.
QString WordExportRefusal(const QString& documentFile);

class TWordExport {
 public:
  // Each step's text as it begins.
  std::function<void(const QString&)> Status;

  // Fills a copy of the document and opens it; answers the names the document lacks
  // (also told to the agent). Raises Exception for a .doc file (nothing started) and the
  // stand-in's EDocxError for a document it cannot read or write.
  QStringList Run(const QString& documentFile, const std::vector<TWordExportItem>& items);

 private:
  void status(const QString& text) const {
    if (Status) Status(text);
  }
};
