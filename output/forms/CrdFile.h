#pragma once
// The artwork file of a form (.crd) split the way every record list reads it: the header
// lines before "SIDE 1", the run of lines of each side (page) and the sections inside a
// side; and the value rules of its comma-separated lines.
#include <QString>
#include <map>

#include "output/forms/FormTextFile.h"

class TCrdFile {
 public:
  TCrdFile(QString fileName, TTextLines lines);

  const QString& FileName() const { return fileName_; }
  // The "FONT" value of the header lines, trimmed; "Helvetica" when there is none.
  QString FontName() const;
  // The lines after the line "SIDE n" up to the line "SIDE n+1" or the end of the file
  // (each compared whole and trimmed); empty when there is no such side.
  TTextLines Side(int number) const;
  // The non-empty lines after the first line equal to the header up to the first line
  // equal to the end marker (or the end of the side); both compared trimmed, case kept.
  static TTextLines Section(const TTextLines& side, const QString& header, const QString& endMarker);
  // Whether the side holds the line, compared whole, untrimmed, case ignored.
  static bool HasLine(const TTextLines& side, const QString& text);

 private:
  int LineIndexOf(const QString& trimmed, int from) const;
  QString fileName_;
  TTextLines lines_;
};

// Reading one line of a section: its comma-separated fields and their numbers. Every
// failure raises EFormFileError naming the file and the line.
class TCrdLineReader {
 public:
  TCrdLineReader(const QString& fileName, const TTextLine& line) : fileName_(fileName), line_(line) {}

  const QString& Text() const { return line_.Text; }
  // Field k: the text between the k-th and the (k+1)-th comma, trimmed (characters below
  // code 33 at both ends).
  QString Field(int k) const;
  // From after the k-th comma to the end of the line, trimmed.
  QString Rest(int k) const;
  // A coordinate: a decimal number ("." separator) times 100, ties to even.
  int Coordinate(const QString& text) const;
  int CoordinateField(int k) const { return Coordinate(Field(k)); }
  // A whole number (an optional sign and digits).
  int Integer(const QString& text) const;
  [[noreturn]] void Fail(const QString& what) const;

 private:
  int CommaPosition(int k) const;  // index of the k-th comma (1-based k); -1 when missing
  const QString& fileName_;
  const TTextLine& line_;
};

// Characters below code 33 removed at both ends.
QString TrimControl(const QString& text);
