/*
 * Reads the field records of a form from its .crf file into the item list. LoadFromFile finds the
 * file and hands its bytes to Read, which takes a count and then records of one fixed size. That
 * size comes from the first record and decides which optional parts are read from the records.
 */
#include "output/forms/FieldItems.h"

#include <QFile>

#include "foundation/AppInfo.h"
#include "output/forms/BinaryCursor.h"
#include "output/forms/FormFileError.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

namespace {

void LogShort(const QString& fileName, int kept) {
  if (TAppInfo* info = AppInfo())
    info->Log(QStringLiteral("FormFiles - ") + platform::shownPath(fileName) + QStringLiteral(" is cut short; ") + QString::number(kept) +
              QStringLiteral(" records read"));
}

}  // namespace

void TFieldItems::LoadFromFile(const QString& folder) {
  // The folder is joined to the name as it stands, so it must end with its separator.
  const platform::FileBytes file =
      platform::readRegularFile(platform::resolveCaseInsensitive(folder + FormName() + QStringLiteral(".crf")));
  if (file.Missing) return;  // a form without fields
  if (!file.Read) throw EFormFileError(file.Why);
  Read(file.Bytes, FormName() + QStringLiteral(".crf"));
}

void TFieldItems::Read(const QByteArray& bytes, const QString& fileName) {
  TBinaryCursor in(bytes);
  const int count = in.U16();
  int recordSize = 0;
  for (int n = 0; n < count; ++n) {
    const int start = in.Position();
    if (n == 0) {
      if (!in.Has(2)) {
        LogShort(fileName, 0);
        return;
      }
      recordSize = in.U16();
      // The size is only peeked at; the cursor goes back because the size is also the record's
      // first value.
      in.Seek(start);
      if (recordSize < BaseSize)
        throw EFormFileError::InFile(fileName, QStringLiteral("the field records have the unknown size ") +
                                                   QString::number(recordSize));
    }
    // Checked for the whole record before anything is read, so a partial last record is never
    // added.
    if (!in.Has(recordSize)) {
      LogShort(fileName, Count());
      return;
    }
    auto item = std::make_unique<TFieldItem>();
    item->RecordSize = in.U16();
    item->FieldNumber = in.U16();
    item->Side = in.U16();
    item->Kind = TFieldKind(in.U16());
    item->LinkedNumber = in.U16();
    // Takes 22 bytes, a length byte and 21 characters: 10 for the numbers before it, 22 here and
    // 24 for the six coordinates make the base of 56.
    item->Name = in.ShortString(21);
    item->Left = in.I32();
    item->Top = in.I32();
    item->Right = in.I32();
    item->Bottom = in.I32();
    item->OriginX = in.I32();
    item->OriginY = in.I32();
    if (recordSize == TextSize || recordSize == EntrySize || recordSize == LabelSize) {
      item->Required = in.Byte() != 0;
      item->Description = in.ShortString(100);
    }
    if (recordSize == EntrySize || recordSize == LabelSize) {
      item->MaxLength = in.U16();
      item->AutoAdvance = in.Byte() != 0;
      in.Skip(1);
      item->CaseConversion = in.U16() & 0xFF;
      item->Filter = in.U16() & 0xFF;
    }
    if (recordSize == LabelSize) item->Label = in.ShortString(31);
    // Steps over whatever was not read. With records of 60 bytes only the 56 of the base are read,
    // and the last 4 are passed here.
    in.Seek(start + recordSize);
    // A field on page 0 belongs to no page.
    if (item->Side != 0) Add(std::move(item));
  }
}
