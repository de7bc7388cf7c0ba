/*
 * Reads and edits the documents of one owner, given by two ids and a document type, in a shared
 * table. The ids and type form the seek key; listing and adding both seek the owner's first record
 * and step on until the owner changes. The creator must set Table before the first call.
 */
#include "foundation/CBDocumentListDB.h"

#include <utility>

#include "foundation/CBTable.h"
#include "foundation/StringUtils.h"

namespace {

// Fixed widths keep the parts apart: ids 12 and 3 with type 1 give three parts of six characters,
// 18 in all.
QString keyPart(int value) { return PadRight(TCBDocumentListDB::KeyPartWidth, QString::number(value)); }

bool isBareFileName(const QString& path) { return !path.contains(QLatin1Char('\\')); }

}  // namespace

TCBTable& TCBDocumentListDB::table() const {
  if (!Table) throw ECBDBError(QStringLiteral("The document list has no table."));
  return *Table;
}

QString TCBDocumentListDB::ownerKey() const { return keyPart(IdOne) + keyPart(IdTwo) + keyPart(DocType); }

// Ends the walk through the tag, where the next owner's records follow directly. A blank id raises
// instead of counting as 0.
bool TCBDocumentListDB::ownerMatches() const {
  TCBTable& t = table();
  return t.ReadWhole(QStringLiteral("ID_One"), false) == IdOne && t.ReadWhole(QStringLiteral("ID_Two"), false) == IdTwo &&
         t.ReadWhole(QStringLiteral("Type"), false) == DocType;
}

std::optional<QList<TDocument>> TCBDocumentListDB::LoadList() {
  TCBTable& t = table();
  QList<TDocument> list;
  bool matched = t.Seek(ownerKey(), QStringLiteral("ID_TAG"));
  while (matched) {
    // Deleted records stay in an xBase table until it is packed, so the walk still meets them.
    if (!t.Deleted()) {
      const int index = t.ReadWhole(QStringLiteral("Index"), false);
      if (index != NotADocumentIndex) {
        TDocument document;
        document.Name = t.GetString(QStringLiteral("Name")).trimmed();
        document.Path = t.GetString(QStringLiteral("Path")).trimmed();
        document.Index = index;
        document.ReqOption = t.GetInteger(QStringLiteral("ReqOption"));
        if (isBareFileName(document.Path)) document.Path = DocumentFolder + document.Path;
        list.append(document);
      }
    }
    t.Next();
    // The end is tested first, as there is no record to compare beyond it.
    matched = !t.Eof() && ownerMatches();
  }
  if (list.isEmpty()) return std::nullopt;
  return list;
}

void TCBDocumentListDB::AddDocument(const QString& title, const QString& path) {
  TCBTable& t = table();
  int greatest = 0;
  bool matched = t.Seek(ownerKey(), QStringLiteral("ID_TAG"));
  while (matched) {
    greatest = std::max(greatest, t.ReadWhole(QStringLiteral("Index"), false));
    t.Next();
    matched = !t.Eof() && ownerMatches();
  }
  // A text its field cannot hold is refused before the row is added.
  for (const auto& [field, text] : {std::pair{QStringLiteral("Name"), title}, std::pair{QStringLiteral("Title"), title},
                                    std::pair{QStringLiteral("Path"), path}})
    t.CheckTextFits(field, text);
  t.Append();
  t.PutString(QStringLiteral("ID_One"), QString::number(IdOne));
  t.PutString(QStringLiteral("ID_Two"), QString::number(IdTwo));
  // Without its type and name the new record would never be listed again.
  t.PutString(QStringLiteral("Type"), QString::number(DocType));
  // Deleted rows were counted too, so indexes 1, 2 and 5 give 6 even if 5 is deleted.
  t.PutString(QStringLiteral("Index"), QString::number(greatest + 1));
  t.PutString(QStringLiteral("Name"), title);
  t.PutString(QStringLiteral("Title"), title);
  t.PutString(QStringLiteral("Path"), path);
  t.Flush();
}

void TCBDocumentListDB::DeleteDocuments(const TDocument& document) {
  TCBTable& t = table();
  // The index as fourth key part picks out one record; without a match nothing is changed.
  if (!t.Seek(ownerKey() + keyPart(document.Index), QStringLiteral("ID_INDEX"))) return;
  t.Delete();
  t.Flush();
}
