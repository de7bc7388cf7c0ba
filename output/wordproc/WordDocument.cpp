/*
 * Holds one document package, collects values for its form fields and writes them back into the
 * file. The constructor unzips the main part and learns the field names, SetFormField stores
 * values under those names, and Save fills the main part and builds a new package around it. The
 * new package is put together in memory and replaces the file in the last step, so a failure
 * before that leaves the file as it was.
 */
#include "output/wordproc/WordDocument.h"

#include <QBuffer>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

#include "output/wordproc/DocxFormFields.h"
#include "platform/AtomicWrite.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

namespace {
const QString kMainPart = QStringLiteral("word/document.xml");

[[noreturn]] void fail(const QString& file, const QString& what) {
  throw EDocxError(QStringLiteral("The document %1 cannot be used: %2").arg(platform::shownPath(file), what));
}


// The package's bytes, read as every file the program reads.
QByteArray packageBytes(const QString& file) {
  const platform::FileBytes package = platform::readRegularFile(file);
  if (!package.Read) throw EDocxError(package.Why);
  return package.Bytes;
}
}  // namespace

TWordDocument::TWordDocument(QString fileName) : fileName_(std::move(fileName)) {
  QByteArray bytes = packageBytes(fileName_);
  // The buffer works on bytes without owning it, so bytes has to outlive both the buffer and the
  // zip reader.
  QBuffer buffer(&bytes);
  QuaZip zip(&buffer);
  if (!zip.open(QuaZip::mdUnzip)) fail(fileName_, QStringLiteral("it is not a zip package"));
  if (!zip.setCurrentFile(kMainPart, QuaZip::csSensitive)) fail(fileName_, QStringLiteral("it holds no %1").arg(kMainPart));
  QuaZipFile part(&zip);
  if (!part.open(QIODevice::ReadOnly)) fail(fileName_, QStringLiteral("it holds no %1").arg(kMainPart));
  documentXml_ = part.readAll();
  part.close();
  // Checked after closing, because a checksum mismatch shows up when the part is closed.
  if (part.getZipError() != 0) fail(fileName_, QStringLiteral("its %1 cannot be read").arg(kMainPart));
  const QStringList names = DocxFormFieldNames(documentXml_);
  // Fields sharing a name become one entry, and a value set for that name goes into all of them.
  fieldNames_ = QSet<QString>(names.begin(), names.end());
}

void TWordDocument::SetFormField(const QString& name, const QString& value) {
  if (!HasFormField(name)) throw EDocxError(QStringLiteral("The document has no field named: %1").arg(name));
  // Setting the same field again replaces the earlier value.
  values_.insert(name, value);
}

void TWordDocument::Save() {
  // Judged before the copy is read again: a pipe or device under the name is never opened.
  const platform::WriteDestination destination = platform::writeDestination(fileName_);
  if (!destination) fail(fileName_, destination.Reason);
  // Filled from the main part as the constructor read it, not from an earlier result, so Save can
  // be called again after more fields are set.
  const QByteArray filled = FillDocxFormFields(documentXml_, values_);
  QBuffer package;
  package.open(QIODevice::ReadWrite);
  {
    QByteArray sourceBytes = packageBytes(fileName_);
    QBuffer sourceBuffer(&sourceBytes);
    QuaZip source(&sourceBuffer);
    if (!source.open(QuaZip::mdUnzip)) fail(fileName_, QStringLiteral("it is not a zip package"));
    QuaZip target(&package);
    if (!target.open(QuaZip::mdCreate)) fail(fileName_, QStringLiteral("the filled copy cannot be made"));
    for (bool more = source.goToFirstFile(); more; more = source.goToNextFile()) {
      QuaZipFileInfo64 info;
      source.getCurrentFileInfo(&info);
      QuaZipFile in(&source);
      QuaZipFile out(&target);
      if (info.name == kMainPart) {
        // The main part is compressed anew, so its size and checksum come from the filled text.
        if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(info)) || out.write(filled) != filled.size())
          fail(fileName_, QStringLiteral("%1 cannot be written").arg(kMainPart));
        out.close();
        continue;
      }
      // Every other part goes over compressed as it is.
      int method = 0, level = 0;
      // The last argument asks for raw access: the bytes come out still compressed, and method and
      // level receive what the new entry must state.
      if (!in.open(QIODevice::ReadOnly, &method, &level, true)) fail(fileName_, info.name + QStringLiteral(" cannot be read"));
      const QByteArray bytes = in.readAll();
      in.close();
      QuaZipNewInfo newInfo(info);
      // In raw mode the writer sees compressed bytes alone and cannot work out the original size
      // or checksum, so both are taken from the source entry.
      newInfo.uncompressedSize = info.uncompressedSize;
      if (!out.open(QIODevice::WriteOnly, newInfo, nullptr, info.crc, method, level, true) ||
          out.write(bytes) != bytes.size())
        fail(fileName_, info.name + QStringLiteral(" cannot be written"));
      out.close();
    }
    // Closing writes the package's directory, without which it cannot be opened, so the error is
    // read after it and before the bytes are used.
    target.close();
    if (target.getZipError() != 0) fail(fileName_, QStringLiteral("the filled copy cannot be completed"));
  }
  QString error;
  if (!platform::writeFileAtomically(fileName_, package.data(), &error)) fail(fileName_, error);
}
