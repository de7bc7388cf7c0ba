#include "web/macro/ScriptDocuments.h"

#include <QFile>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/Exception.h"
#include "platform/Paths.h"
#include "web/xmldoc/TvkDOMDocument.h"
#include "web/xmldoc/TvkXMLDocument.h"
#include "xml/Xml.h"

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

// A script's entity references are expanded once, here, under the XML library's limits: a
// reference it refuses (one that expands without end, an external or undeclared entity)
// refuses the script with the library's message, instead of reading later as empty text.
void ExpandEntityReferences(TtvkXMLDocument& document) {
  xml::TdomDocument* dom = document.GetDOMDocument()->Document();
  if (!dom) return;
  std::u16string refusal;
  xml::TDomImplementation& implementation = *document.Implementation();
  implementation.OnError = [&refusal](void*, const xml::TdomError& error, bool&) {
    if (refusal.empty() && error.GetSeverity() != xml::DOM_SEVERITY_WARNING) refusal = error.GetMessage();
  };
  bool resolved = false;
  try {
    resolved = dom->resolveEntityReferences(0);
  } catch (...) {
    implementation.OnError = nullptr;
    throw;
  }
  implementation.OnError = nullptr;
  if (resolved && refusal.empty()) return;
  if (refusal.empty())
    refusal = xml::TdomError(xml::ET_UNRESOLVABLE_ENTITY_REFERENCE, -1, -1, -1, -1, u"", nullptr, nullptr, nullptr, u"")
                  .GetMessage();
  throw Exception(QString::fromStdU16String(refusal) + QStringLiteral(" Error reading file ") +
                  platform::shownPath(document.FileName()));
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
  ExpandEntityReferences(*document);
  entries_.push_back({path, size, modified, std::move(document)});
  return *entries_.back().document;
}
