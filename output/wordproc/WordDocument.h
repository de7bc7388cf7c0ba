#pragma once
// One document of the word-processor stand-in: a copy of a .docx template in the user's
// documents folder whose form fields are set by name and written out in one pass.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class TWordDocument {
 public:
  // Reads the copy's main part and its field names. Raises EDocxError when the file is no
  // word-processor package.
  explicit TWordDocument(QString fileName);

  const QString& FileName() const { return fileName_; }
  bool HasFormField(const QString& name) const { return fieldNames_.contains(name); }
  // The field's result becomes the value when the document is written. A name the
  // document lacks raises EDocxError.
  void SetFormField(const QString& name, const QString& value);
  // Writes the copy: every other part as it was (compressed bytes copied unchanged, in
  // the same order), the main part with the fields set. The copy is replaced whole, the way
  // the program writes every file (platform/AtomicWrite.h). Raises EDocxError on failure,
  // the copy left as it was.
  void Save();

 private:
  QString fileName_;
  QByteArray documentXml_;
  QSet<QString> fieldNames_;
  QHash<QString, QString> values_;
};
