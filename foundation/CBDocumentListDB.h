#pragma once
// The document list kept in an xBase table (the rate book's documents table): fields
// "ID_One", "ID_Two", "Type", "Index" (decimal text), "Name", "Path", "Title" and
// "ReqOption", tags "ID_TAG" (owner ids, type) and "ID_INDEX" (owner ids, type, index).
#include "foundation/DocumentListDB.h"

class TCBTable;

class TCBDocumentListDB : public TDocumentListDB {
 public:
  using TDocumentListDB::TDocumentListDB;

  // An index of 999 marks a record that is not a document.
  static constexpr int NotADocumentIndex = 999;
  // Width of each part of a seek key.
  static constexpr int KeyPartWidth = 6;

  std::optional<QList<TDocument>> LoadList() override;
  void DeleteDocuments(const TDocument& document) override;
  void AddDocument(const QString& title, const QString& path) override;

  // The documents table, set by the creator before use (not owned).
  TCBTable* Table = nullptr;

 private:
  TCBTable& table() const;
  QString ownerKey() const;
  // The current record belongs to this owner and type.
  bool ownerMatches() const;
};
