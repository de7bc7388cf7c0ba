/*
 * Turns the sections of a .crd file into lists of rectangle records. Each Parse walks the sides
 * through ForEachSide, cuts its own section out with TCrdFile::Section and reads one record from
 * each line. RectRecord takes the four leading coordinates, and the values after them belong to
 * the record type. A malformed value raises an error naming the line, which ends the Parse.
 */
#include "output/forms/ArtworkItems.h"

namespace {

const QString kShading = QStringLiteral("SHADING");
const QString kBoxes = QStringLiteral("LINES/BOXES");
const QString kText = QStringLiteral("FORM TEXT");
const QString kImages = QStringLiteral("IMAGES");
const QString kSeperators = QStringLiteral("SEPERATORS");
const QString kUserImages = QStringLiteral("USERIMAGES");

// The file gives top, left, bottom, right, which is not the member order of TFormRect.
template <typename TRecord>
std::unique_ptr<TRecord> RectRecord(const TCrdLineReader& line, int side) {
  auto item = std::make_unique<TRecord>();
  item->Side = side;
  item->Rect.Top = line.CoordinateField(0);
  item->Rect.Left = line.CoordinateField(1);
  item->Rect.Bottom = line.CoordinateField(2);
  item->Rect.Right = line.CoordinateField(3);
  return item;
}

// For sections a side may lack: Section then returns no lines and reading goes on with the next
// side.
const auto kEverySide = [](const TTextLines&) { return true; };

}  // namespace

void TBoxItems::Parse(const TCrdFile& file) {
  ForEachSide(file, [&](int side, const TTextLines& lines) {
    for (const TTextLine& text : TCrdFile::Section(lines, kBoxes, kText)) {
      const TCrdLineReader line(file.FileName(), text);
      auto item = RectRecord<TBoxItem>(line, side);
      // Rest takes everything after the fourth comma, so a surplus value fails: "5,6" is not a
      // whole number.
      item->LineWidth = line.Integer(line.Rest(4));
      Add(std::move(item));
    }
  }, kEverySide);
}

void TShadeItems::Parse(const TCrdFile& file) {
  ForEachSide(file, [&](int side, const TTextLines& lines) {
    for (const TTextLine& text : TCrdFile::Section(lines, kShading, kBoxes)) {
      const TCrdLineReader line(file.FileName(), text);
      auto item = RectRecord<TShadeItem>(line, side);
      // The file holds a percentage: 20 becomes 0.2.
      item->Shade = float(line.Integer(line.Rest(4))) / 100.0f;
      Add(std::move(item));
    }
  }, kEverySide);
}

void TImageItems::Parse(const TCrdFile& file) {
  ForEachSide(file, [&](int side, const TTextLines& lines) {
    for (const TTextLine& text : TCrdFile::Section(lines, kImages, kSeperators)) {
      const TCrdLineReader line(file.FileName(), text);
      auto item = RectRecord<TImageItem>(line, side);
      // Rest keeps commas that are part of the file name.
      item->FileName = line.Rest(4);
      Add(std::move(item));
    }
  }, [](const TTextLines& lines) { return TCrdFile::HasLine(lines, kImages); });
}

void TSeperatorItems::Parse(const TCrdFile& file) {
  ForEachSide(file, [&](int side, const TTextLines& lines) {
    // An empty end marker lets the section run to the end of the side.
    const QString end = TCrdFile::HasLine(lines, kUserImages) ? kUserImages : QString();
    for (const TTextLine& text : TCrdFile::Section(lines, kSeperators, end)) {
      const TCrdLineReader line(file.FileName(), text);
      // Only the rectangle is read; LineWidth stays 0.
      Add(RectRecord<TSeperatorItem>(line, side));
    }
  }, kEverySide);
}

void TUserImageItems::Parse(const TCrdFile& file) {
  ForEachSide(file, [&](int side, const TTextLines& lines) {
    for (const TTextLine& text : TCrdFile::Section(lines, kUserImages, QString())) {
      const TCrdLineReader line(file.FileName(), text);
      auto item = RectRecord<TUserImageItem>(line, side);
      // The texts may be empty but the numbers may not: "LOGO,,2,1" gives no default file, Option
      // 2 and Flag true.
      item->Name = line.Field(4);
      item->DefaultFile = line.Field(5);
      item->Option = line.Integer(line.Field(6));
      item->Flag = line.Integer(line.Rest(7)) != 0;
      Add(std::move(item));
    }
  }, [](const TTextLines& lines) { return TCrdFile::HasLine(lines, kUserImages); });
}
