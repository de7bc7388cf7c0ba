/*
 * Keeps the tables registered on one engine connection and runs the operations that span them:
 * open, close, pack and copy. AddTable wraps each new table in a holder, numbers it and hands it
 * to the registry, which owns it until RemoveTable or the destructor. Two catalogues, keyed by
 * file, hold the tags and fields a table needs when it opens; they are separate from the registry,
 * so removing a table leaves them filled. Init must have run before a table is opened or an engine
 * setting is used.
 */
#include "foundation/CBDatabase.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "foundation/CBTable.h"
#include "foundation/FileUtils.h"
#include "foundation/QuietClose.h"
#include "foundation/TableHolder.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/XBaseConnection.h"

namespace {

bool fileExists(const QString& name) { return QFileInfo(platform::resolveCaseInsensitive(name)).isFile(); }

// Why a table that is not seen may still be there: its folder does not let this user look,
// or what is there is not a file.
QString unreachable(const QString& name) {
  const QByteArray local = QFile::encodeName(platform::resolveCaseInsensitive(name));
  struct stat st {};
  // EACCES here means that a folder on the way to the file refuses the search, so the file may
  // well exist.
  if (::stat(local.constData(), &st) != 0 && errno == EACCES) return QStringLiteral("permission denied");
  // Or something that is not a table file lies under its name: a FIFO, a folder, a link to nothing.
  if (const platform::RegularFile opened = platform::openRegularFile(QFile::decodeName(local)); !opened && !opened.Missing())
    return opened.Reason();
  // Opening the folder needs read permission, which the stat above does not, so this catches a
  // folder that can be entered but not listed.
  const QByteArray folder = QFile::encodeName(QFileInfo(QString::fromLocal8Bit(local)).path());
  if (DIR* dir = ::opendir(folder.constData())) {
    ::closedir(dir);
  } else if (errno == EACCES) {
    return QStringLiteral("its folder cannot be read (permission denied)");
  }
  // With no reason found, AddTable reports the table simply as not found.
  return {};
}

}  // namespace

// --- registry ---

TCBDatabase::THolderRegistry::THolderRegistry()
    : list_([](const TTableHolder* probe, const TTableHolder* item) {
        const int a = probe->Table().TableId;
        const int b = item->Table().TableId;
        return a < b ? -1 : a > b ? 1 : 0;
      }) {}

TCBDatabase::THolderRegistry::~THolderRegistry() { Clear(); }

// The holder is released only after the list has taken the pointer, so it is still freed if adding
// it throws.
void TCBDatabase::THolderRegistry::Add(std::unique_ptr<TTableHolder> holder) {
  list_.Add(holder.get());
  holder.release();
}

TTableHolder* TCBDatabase::THolderRegistry::Find(TCBDatabase& database, int tableId) {
  // A probe holder whose table carries the id looked for.
  TTableHolder probe(database);
  // The list compares holders by table id alone, so the probe needs nothing else filled in.
  probe.Table().TableId = tableId;
  return list_.Find(&probe) ? list_.FoundItem() : nullptr;
}

// Unlisted before it is freed, because the list's comparison reads the id inside the holder.
void TCBDatabase::THolderRegistry::Remove(TTableHolder* holder) {
  list_.Remove(holder);
  delete holder;
}

void TCBDatabase::THolderRegistry::Clear() {
  while (list_.Count() > 0) {
    TTableHolder* holder = list_.Last();
    list_.Delete(list_.Count() - 1);
    delete holder;
  }
}

// --- database ---

TCBDatabase::TCBDatabase() = default;

// The tables go first, while the connection they use still exists. Without Init there is no
// connection to undo.
TCBDatabase::~TCBDatabase() {
  holders_.Clear();
  if (initialised_) handle_->initUndo();
}

void TCBDatabase::Init() {
  if (initialised_) return;  // its tables hold on to the connection
  handle_ = std::make_unique<xbase::Connection>();
  handle_->setSingleOpen(0);
  handle_->setLockAttempts(5);
  // Set before the tables are registered, so that the destructor still undoes the engine set-up
  // when RegisterTables throws.
  initialised_ = true;
  RegisterTables();
}

TCBDatabase& TCBDatabase::GetDatabase() {
  // Freed at exit with its tables still open; the engine's registry of open files
  // outlives it.
  static const std::unique_ptr<TCBDatabase> shared = CreateDatabase<TCBDatabase>();
  return *shared;
}

TCBTable& TCBDatabase::AddTable(const QString& fileName, const QString& path, int& tableId, bool openNow) {
  if (!fileExists(path + fileName)) {
    const QString why = unreachable(path + fileName);
    if (!why.isEmpty())
      throw ECBDBError(QStringLiteral("Cannot add table to database\r\nTable, %1, cannot be reached: %2.")
                           .arg(platform::shownPath(path + fileName), why));
    throw ECBDBError(QStringLiteral("Cannot add table to database that does not exist\r\nTable, %1, not found.")
                         .arg(platform::shownPath(path + fileName)));
  }
  auto holder = std::make_unique<TTableHolder>(*this);
  TCBTable& table = holder->Table();
  table.FileName = fileName;
  table.Path = path;
  // The counter only goes up: after tables 1 to 3, removing 3 and adding another gives 4, so an
  // old id cannot reach a new table.
  table.TableId = ++tableCounter_;
  // Handed out before the open, so that a caller whose open throws still has the id to remove the
  // table with.
  tableId = table.TableId;
  holders_.Add(std::move(holder));
  if (openNow) table.Open();
  return table;
}

TCBTable& TCBDatabase::AddTable(const QString& fileName, const QString& path, int& tableId, bool openNow,
                                const TCBTagList& tags, const TCBFieldList& fields) {
  // Registered closed at first, because opening checks the declared fields and may rebuild the
  // index from the declared tags.
  TCBTable& table = AddTable(fileName, path, tableId, false);
  table.DeclareTags(tags);
  DeclareFields(path + fileName, fields);
  if (openNow) table.Open();
  return table;
}

void TCBDatabase::RemoveTable(int tableId) {
  TTableHolder* holder = holders_.Find(*this, tableId);
  if (!holder) return;
  try {
    holder->Table().Close();
  } catch (...) {
    // A table whose close fails is forgotten all the same, and the failure then goes on to the
    // caller.
    holders_.Remove(holder);
    throw;
  }
  holders_.Remove(holder);
}

void TCBDatabase::RemoveTableQuietly(int tableId) noexcept {
  TTableHolder* holder = holders_.Find(*this, tableId);
  if (!holder) return;
  const TCBTable& table = holder->Table();
  // The label is built before the lambda runs, since RemoveTable frees the table it is read from.
  CloseQuietly(QStringLiteral("CBDatabase - RemoveTable - ") + table.Path + table.FileName,
               [this, tableId] { RemoveTable(tableId); });
}

bool TCBDatabase::FindTable(int tableId, TTableHolder*& holder) {
  holder = holders_.Find(*this, tableId);
  return holder != nullptr;
}

int TCBDatabase::TableCount() const { return holders_.Count(); }

void TCBDatabase::OpenAll() { OpenOrCloseAll(true); }
void TCBDatabase::CloseAll() { OpenOrCloseAll(false); }

// Collects table errors only; an exception of another type ends the loop at once.
void TCBDatabase::OpenOrCloseAll(bool open) {
  // One table that fails does not keep the others closed (or open).
  QStringList failures;
  for (int i = 0; i < holders_.Count(); ++i) {
    TCBTable& table = holders_.At(i).Table();
    try {
      if (open)
        table.Open();
      else
        table.Close();
    } catch (const ECBDBError& e) {
      failures << e.Message();
    }
  }
  if (!failures.isEmpty()) throw ECBDBError(failures.join(QStringLiteral("\r\n")));
}

void TCBDatabase::PackTable(TCBTable& table) { table.PackInPlace(); }

// Tells a table in use from other failures by the engine code the table kept from its last
// failure, so it must be asked before another operation on that table.
bool TCBDatabase::PackTableUnlessHeld(TCBTable& table) {
  try {
    table.PackInPlace();
    return true;
  } catch (const ECBDBError&) {
    if (table.FailedForAnotherCopy()) return false;
    throw;
  }
}

// Works in three passes: note and close the open tables, pack each file once, then reopen those
// noted. An error in one table is collected and the passes go on.
QStringList TCBDatabase::PackAll(const QStringList& passOver, QStringList* packed) {
  const auto canonical = [](const QString& file) {
    return QFileInfo(platform::resolveCaseInsensitive(file)).canonicalFilePath();
  };
  QStringList passedOver;
  for (const QString& file : passOver) passedOver << canonical(file);
  QStringList notPacked;
  QStringList failures;
  // This program's own handles must not stand in the way of the exclusive opens.
  std::vector<TCBTable*> wereOpen;
  for (int i = 0; i < holders_.Count(); ++i) {
    TCBTable& table = holders_.At(i).Table();
    if (table.IsOpen()) wereOpen.push_back(&table);
  }
  try {
    // A table drops its handle even when its close reports an error, so the exclusive opens below
    // can still be tried.
    CloseAll();
  } catch (const ECBDBError& e) {
    failures << e.Message();
  }
  for (int i = 0; i < holders_.Count(); ++i) {
    TCBTable& table = holders_.At(i).Table();
    const QString file = canonical(table.Path + table.FileName);
    // The existence test matters: canonicalFilePath gives an empty string for a missing file,
    // which says nothing about which file was meant.
    if (!fileExists(table.Path + table.FileName) || passedOver.contains(file)) continue;
    // Noted before the attempt, so a second registration of the file is not tried again after a
    // failure either.
    passedOver << file;  // (a file registered twice is packed once)
    try {
      if (!table.PackExclusive())
        notPacked << table.Path + table.FileName;
      else if (packed)
        *packed << table.Path + table.FileName;
    } catch (const ECBDBError& e) {
      failures << e.Message();
    }
  }
  // Reopened on their first record, as a pack in place leaves them.
  for (TCBTable* table : wereOpen) {
    try {
      table->Open();
      table->First();
    } catch (const ECBDBError& e) {
      failures << e.Message();
    }
  }
  if (!failures.isEmpty()) {
    // Raising loses the return value, so the names of the tables in use are put into the error
    // text.
    for (const QString& name : notPacked)
      failures << NotPackedMessage(name);
    throw ECBDBError(failures.join(QStringLiteral("\r\n")));
  }
  return notPacked;
}

QString TCBDatabase::NotPackedMessage(const QString& table) {
  return QStringLiteral("Table %1 is in use by another copy of the program and was not packed.")
      .arg(platform::shownPath(table));
}

void TCBDatabase::CopyTablesTo(const QString& destination) {
  static const char* const extensions[] = {".dbf", ".mdx", ".dbt"};
  for (int i = 0; i < holders_.Count(); ++i) {
    const TCBTable& table = holders_.At(i).Table();
    const QString base = StripFileExt(table.FileName);
    for (const char* extension : extensions) {
      const QString source = platform::resolveCaseInsensitive(table.Path + base + QLatin1String(extension));
      // A missing companion file is skipped, as a table without memos has no .dbt.
      if (!QFileInfo(source).isFile()) continue;
      // The copy keeps the file's own spelling ("WCCLASS.DBF" stays so).
      const QString target = platform::resolveCaseInsensitive(destination + QFileInfo(source).fileName());
      QString reason;
      // The first failed copy ends the run; files copied before it stay in the destination.
      if (!CopyFileTo(source, target, &reason))
        throw ECBDBError(QStringLiteral("Cannot copy %1 to %2: %3.").arg(source, target, reason));
    }
  }
}

std::int16_t TCBDatabase::GetAccessMode() const { return std::int16_t(handle_->accessMode(xbase::kAccessQuery)); }
void TCBDatabase::SetAccessMode(std::int16_t mode) { handle_->accessMode(mode); }
void TCBDatabase::SetAutoOpen(bool flag) { handle_->autoOpen(flag ? 1 : 0); }
std::int16_t TCBDatabase::ErrorCode() const { return std::int16_t(handle_->errorCode(0)); }
QString TCBDatabase::ErrorMessage() const { return handle_->errorMessage(); }

// Resolved and lower-cased, so that different spellings of one file's name share an entry.
QString TCBDatabase::CatalogueKey(const QString& fullName) {
  return platform::resolveCaseInsensitive(fullName).toLower();
}

// Replaces tags learnt earlier and, through the declared mark, keeps LearnTags from changing them
// later.
void TCBDatabase::DeclareTags(const QString& fullName, const TCBTagList& tags) {
  tagCatalogue_[CatalogueKey(fullName)] = {tags, true};
}

TCBTagList TCBDatabase::KnownTags(const QString& fullName) const {
  const auto it = tagCatalogue_.find(CatalogueKey(fullName));
  return it == tagCatalogue_.end() ? TCBTagList() : it->second.tags;
}

void TCBDatabase::DeclareFields(const QString& fullName, const TCBFieldList& fields) {
  fieldCatalogue_[CatalogueKey(fullName)] = fields;
}

TCBFieldList TCBDatabase::DeclaredFields(const QString& fullName) const {
  const auto it = fieldCatalogue_.find(CatalogueKey(fullName));
  return it == fieldCatalogue_.end() ? TCBFieldList() : it->second;
}

void TCBDatabase::LearnTags(const QString& fullName, const TCBTagList& tags) {
  // An index that yields no tags must not wipe out those learnt from it before.
  if (tags.empty()) return;
  TKnownTags& known = tagCatalogue_[CatalogueKey(fullName)];
  if (!known.declared) known.tags = tags;
}
