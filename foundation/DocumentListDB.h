#pragma once
// The documents of one owner (two ids) and document type, wherever they are kept.
#include <QList>
#include <QString>
#include <optional>

#include "foundation/Document.h"

class TDocumentListDB {
 public:
  // The first two texts are for stores that need them (the table store does not);
  // documentFolder, with its trailing separator, goes in front of a bare file name.
  TDocumentListDB(QString textOne, QString textTwo, QString documentFolder, int idOne, int idTwo, int docType)
      : TextOne(std::move(textOne)),
        TextTwo(std::move(textTwo)),
        DocumentFolder(std::move(documentFolder)),
        IdOne(idOne),
        IdTwo(idTwo),
        DocType(docType) {}
  virtual ~TDocumentListDB() = default;
  TDocumentListDB(const TDocumentListDB&) = delete;
  TDocumentListDB& operator=(const TDocumentListDB&) = delete;

  // The owner's documents of the type in store order; none (not an empty list) when
  // there are none.
  virtual std::optional<QList<TDocument>> LoadList() = 0;
  // Removes the owner's document with the document's index; nothing when there is none.
  virtual void DeleteDocuments(const TDocument& document) = 0;
  // Adds a document after the owner's others of the type.
  virtual void AddDocument(const QString& title, const QString& path) = 0;

  QString TextOne;
  QString TextTwo;
  QString DocumentFolder;
  int IdOne;
  int IdTwo;
  int DocType;
};
