#pragma once
// The script files a macro has read, kept parsed: a run reads its script when it starts and
// again when it stops, and an unchanged file (same size and modification time, to the
// nanosecond) need not be parsed twice.
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TtvkXMLDocument;

class TScriptDocuments {
 public:
  TScriptDocuments();
  ~TScriptDocuments();
  TScriptDocuments(const TScriptDocuments&) = delete;
  TScriptDocuments& operator=(const TScriptDocuments&) = delete;

  // The loaded document of the file (an existing local path); raises as
  // TtvkXMLDocument::Load does, and then forgets the file.
  TtvkXMLDocument& Load(const QString& path);

 private:
  struct TEntry {
    QString path;
    std::int64_t size = 0;
    std::int64_t modified = 0;
    std::unique_ptr<TtvkXMLDocument> document;
  };
  std::vector<TEntry> entries_;
};
