#include "web/macro/ScriptDocuments.h"

#include <QFile>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "web/xmldoc/TvkXMLDocument.h"

namespace {

// Size and modification time; both -1 when the file cannot be examined.
void stamp(const QString& path, std::int64_t& size, std::int64_t& modified) {
  std::error_code error;
  const std::filesystem::path file(QFile::encodeName(path).toStdString());
  const auto bytes = std::filesystem::file_size(file, error);
  const auto time = std::filesystem::last_write_time(file, error);
  size = error ? -1 : std::int64_t(bytes);
  modified = error ? -1 : std::int64_t(time.time_since_epoch().count());
}

}  // namespace

TScriptDocuments::TScriptDocuments() = default;

TScriptDocuments::~TScriptDocuments() = default;

TtvkXMLDocument& TScriptDocuments::Load(const QString& path) {
  std::int64_t size = 0, modified = 0;
  stamp(path, size, modified);
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const TEntry& e) { return e.path == path; });
  if (it != entries_.end() && size >= 0 && it->size == size && it->modified == modified) return *it->document;
  if (it != entries_.end()) entries_.erase(it);
  auto document = std::make_unique<TtvkXMLDocument>();
  document->Load(path);
  entries_.push_back({path, size, modified, std::move(document)});
  return *entries_.back().document;
}
