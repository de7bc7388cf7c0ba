#pragma once
// The program's one connection to the xBase engine and the tables registered on it,
// numbered 1, 2, 3 ... in order of registration (ids are never reused in a run).
//
// Made in two steps so that a subclass's RegisterTables runs: construct, then Init
// (CreateDatabase<T> does both).
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "foundation/CBDBError.h"
#include "foundation/CBFieldInfo.h"
#include "foundation/CBTagInfo.h"
#include "foundation/SortedList.h"

namespace xbase {
class Connection;
}

class TCBTable;
class TTableHolder;

class TCBDatabase {
 public:
  TCBDatabase();
  virtual ~TCBDatabase();
  TCBDatabase(const TCBDatabase&) = delete;
  TCBDatabase& operator=(const TCBDatabase&) = delete;

  template <typename T, typename... Args>
  static std::unique_ptr<T> CreateDatabase(Args&&... args) {
    auto database = std::make_unique<T>(std::forward<Args>(args)...);
    database->Init();
    return database;
  }

  // Sets the engine up (shared opens, 5 lock attempts), then RegisterTables.
  void Init();

  // The shared instance, created and initialised on first use, freed at program end.
  static TCBDatabase& GetDatabase();

  xbase::Connection& Handle() const { return *handle_; }
  bool Initialised() const { return initialised_; }
  int TableCounter() const { return tableCounter_; }

  // Registers path + fileName (which must exist) under the next id, opened at once when
  // asked. A failed open leaves it registered and closed.
  TCBTable& AddTable(const QString& fileName, const QString& path, int& tableId, bool openNow);
  // The same, declaring the table's tags (see DeclareTags) and the fields the program
  // uses in it (see DeclareFields) first.
  TCBTable& AddTable(const QString& fileName, const QString& path, int& tableId, bool openNow,
                     const TCBTagList& tags, const TCBFieldList& fields = {});
  // Closes and forgets the table; an unknown id does nothing.
  void RemoveTable(int tableId);
  // RemoveTable for a destructor: the table goes, and a failed close is logged, not raised.
  void RemoveTableQuietly(int tableId) noexcept;
  bool FindTable(int tableId, TTableHolder*& holder);
  int TableCount() const;

  // Every registered table in id order; one that fails does not stop the others, and
  // the failures are raised together at the end.
  void OpenAll();
  void CloseAll();
  void OpenOrCloseAll(bool open);

  // Packs an open table in place and moves to its first record.
  void PackTable(TCBTable& table);
  // PackTable, but false, with the table left as it was, when another copy of the program
  // holds it; any other failure raises with its own reason.
  bool PackTableUnlessHeld(TCBTable& table);
  // Packs every registered table whose file exists, each under exclusive access (this
  // program's own handles are closed first). A table another copy of the program holds
  // is not packed; the returned list names each one. Tables are left open or closed as
  // they were. Tables whose files passOver names (full names) are left out, and a file
  // registered twice is packed once. The full names of the tables packed go to packed,
  // when given.
  QStringList PackAll(const QStringList& passOver = {}, QStringList* packed = nullptr);
  // What the pack tells of a table another copy of the program holds.
  static QString NotPackedMessage(const QString& table);
  // Copies the .dbf, .mdx and .dbt of every registered table into destination (with its
  // trailing separator).
  void CopyTablesTo(const QString& destination);

  std::int16_t GetAccessMode() const;
  void SetAccessMode(std::int16_t mode);
  void SetAutoOpen(bool flag);
  // The engine's last error code (negative for an error), cleared by reading it.
  std::int16_t ErrorCode() const;
  // The engine's message for the last failure.
  QString ErrorMessage() const;

  // The tags of a table file (path and file name) that Reindex rebuilds: those the
  // program declares, else those read from its index when it was last opened with one.
  // The catalogue outlives the table's registration.
  void DeclareTags(const QString& fullName, const TCBTagList& tags);
  TCBTagList KnownTags(const QString& fullName) const;
  // The fields the program reads or writes in a table file, with their kinds: checked
  // whenever the table opens (TCBTable::FieldDamage), and the only fields its typed
  // accessors reach. Empty (nothing checked) for a table the program does not know by
  // name. Outlives the table's registration, as the tags do.
  void DeclareFields(const QString& fullName, const TCBFieldList& fields);
  TCBFieldList DeclaredFields(const QString& fullName) const;

 protected:
  // A subclass registers its tables here with AddTable.
  virtual void RegisterTables() {}

 private:
  // Registered tables in id order (the list owns its holders); ids only grow, so a new
  // one goes to the end.
  class THolderRegistry {
   public:
    THolderRegistry();
    ~THolderRegistry();
    THolderRegistry(const THolderRegistry&) = delete;
    THolderRegistry& operator=(const THolderRegistry&) = delete;
    void Add(std::unique_ptr<TTableHolder> holder);
    TTableHolder* Find(TCBDatabase& database, int tableId);
    // Unlists and frees the holder with its table.
    void Remove(TTableHolder* holder);
    int Count() const { return list_.Count(); }
    TTableHolder& At(int i) const { return *list_.Items(i); }
    void Clear();

   private:
    TSortedList<TTableHolder> list_;
  };

  friend class TCBTable;
  // Remembers the tags read from a table's index, unless the program declared them.
  void LearnTags(const QString& fullName, const TCBTagList& tags);
  struct TKnownTags {
    TCBTagList tags;
    bool declared = false;
  };
  static QString CatalogueKey(const QString& fullName);
  // True the first time a table file is noted as declaring a foreign code page.
  bool FirstCodePageNotice(const QString& fullName) { return codePageNoticed_.insert(CatalogueKey(fullName)).second; }

  std::map<QString, TKnownTags> tagCatalogue_;
  std::map<QString, TCBFieldList> fieldCatalogue_;
  std::set<QString> codePageNoticed_;
  std::unique_ptr<xbase::Connection> handle_;
  bool initialised_ = false;
  int tableCounter_ = 0;
  THolderRegistry holders_;
};
