#pragma once
// The word-processor stand-in: connecting starts nothing; opening a template makes a new
// copy of it in the user's documents folder (<home>/documents/, the template's base name
// + "-" + the first free number + ".docx"), never over an existing file, and never
// writes the template.
#include <QString>
#include <memory>

#include "output/wordproc/WordDocument.h"

class TWordApplication {
 public:
  void Connect() { connected_ = true; }
  void Disconnect() { connected_ = false; }
  bool Connected() const { return connected_; }

  // <home>/documents/, with its trailing '/'.
  static QString DocumentsFolder();
  // Copies the template and opens the copy. Raises EDocxError when the template is
  // missing or no copy can be made.
  std::unique_ptr<TWordDocument> Open(const QString& templateFile);

 private:
  bool connected_ = false;
};
