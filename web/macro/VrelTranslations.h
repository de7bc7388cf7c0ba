#pragma once
// Translation files: values read from a quote or a page mapped to the values another
// system expects, by topic ("Translation" elements with an "id" attribute) and Type
// ("Simple", "NumericRange" or "Substitute").
#include <QString>
#include <QStringList>

class TVrelTranslations {
 public:
  // The file is fileName when that exists, else the program folder's
  // "Data\Scripts\Translations\" + fileName; without a file result stays as it is.
  // Something under either name that is not a file of text (see ReadScriptDataFile) is
  // passed over as if nothing lay there, and named in FilesNotRead.
  // A missing topic or an unknown Type raises. Always answers false.
  bool Translate(const QString& fileName, const QString& topic, const QString& value, QString& result,
                 const QString& defaultValue);
  // One line per name the last Translate passed over, naming the file and why.
  const QStringList& FilesNotRead() const { return filesNotRead_; }

 private:
  QStringList filesNotRead_;
};
