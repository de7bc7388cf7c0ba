/*
 * Finds out what lies under a file name and reads data files whole, keeping "nothing there" apart
 * from "there, but unusable". ExamineScriptFile classifies a single name, while ReadScriptDataFile
 * walks a list of candidates, collects the reasons for those it refuses, and stops at the first
 * usable one.
 */
#include "web/macro/ScriptFiles.h"

#include <QFileInfo>
#include <utility>

#include "platform/Paths.h"
#include "platform/RegularFile.h"

TScriptFile ExamineScriptFile(const QString& path) {
  TScriptFile file;
  file.Path = platform::resolveCaseInsensitive(path);
  const platform::RegularFile opened = platform::openRegularFile(file.Path);
  if (opened) {
    file.Kind = TScriptFile::Readable;
    return file;
  }
  const QFileInfo info(file.Path);
  // A link whose target is gone did not count as missing when opened, yet there is no file to use,
  // so it is NotFound as well.
  const bool notFound = opened.Missing() || (info.isSymLink() && !info.exists());
  file.Kind = notFound ? TScriptFile::NotFound : TScriptFile::Unreadable;
  if (!opened.Missing()) file.Reason = opened.Reason();
  return file;
}

namespace {

// Where the first NUL byte that is no part of the text lies; -1 when none does.
qsizetype NulByte(const QByteArray& bytes, TScriptText text) {
  if (text == TScriptText::Xml && bytes.size() >= 2) {
    const auto first = quint8(bytes[0]), second = quint8(bytes[1]);
    // FF FE or FE FF at the start marks UTF-16, where NUL bytes belong to ordinary characters, so
    // no search is made.
    if ((first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF)) return -1;
  }
  return bytes.indexOf('\0');
}

}  // namespace

TScriptDataFile ReadScriptDataFile(const QStringList& names, TScriptText text) {
  TScriptDataFile result;
  for (const QString& name : names) {
    if (name.isEmpty()) continue;
    // Named in full: a name as written is taken from the program's working folder.
    const QString path = QFileInfo(platform::resolveCaseInsensitive(name)).absoluteFilePath();
    platform::FileBytes file = platform::readRegularFile(path);
    if (file.Missing) continue;
    if (!file.Read) {
      result.NotRead << file.Why;
      continue;
    }
    if (const qsizetype nul = NulByte(file.Bytes, text); nul >= 0) {
      // The message counts bytes from 1: a NUL at index 0 is reported as byte 1.
      result.NotRead << QStringLiteral("The file %1 cannot be read: it holds a NUL byte (at byte %2), so it is not a "
                                       "text file")
                            .arg(platform::shownPath(path))
                            .arg(nul + 1);
      continue;
    }
    result.Found = true;
    result.Path = path;
    result.Bytes = std::move(file.Bytes);
    return result;
  }
  return result;
}
