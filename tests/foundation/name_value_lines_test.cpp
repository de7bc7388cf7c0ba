/*
 * Checks a name=value view over a string list that belongs to the caller, so changes made through
 * the view show in the list itself. Lookups ignore case and stop at the first match, which hides
 * later duplicates until that line is removed. Loading and saving carry the same lines to and from
 * a Windows-1252 file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "TempFolder.h"
#include "foundation/NameValueLines.h"

namespace {

TEST(NameValueLines, NamesAreTheTextBeforeTheFirstEqualsAndCompareWithoutCase) {
  QStringList lines{QStringLiteral("plain line"), QStringLiteral(" Pad =a=b"), QStringLiteral("State=MA"),
                    QStringLiteral("STATE=NJ"), QStringLiteral("=empty name")};
  TNameValueLines list(lines);
  struct Case {
    const char* name;
    int index;
    const char* value;
  };
  // Spaces are part of the name: " Pad =a=b" splits into " Pad " and "a=b", so "Pad" misses. A
  // line without an equals sign has no name at all, so the empty name finds "=empty name" at 4,
  // not "plain line" at 0.
  for (const Case& c : {Case{"state", 2, "MA"}, Case{" pad ", 1, "a=b"}, Case{"Pad", -1, ""},
                        Case{"plain line", -1, ""}, Case{"", 4, "empty name"}}) {
    EXPECT_EQ(list.IndexOfName(QString::fromLatin1(c.name)), c.index) << c.name;
    EXPECT_EQ(list.Value(QString::fromLatin1(c.name)), QString::fromLatin1(c.value)) << c.name;
  }
}

TEST(NameValueLines, AssignmentReplacesTheFirstAppendsOrRemoves) {
  QStringList lines{QStringLiteral("A=1"), QStringLiteral("a=2"), QStringLiteral("B=3")};
  TNameValueLines list(lines);
  list.SetValue(QStringLiteral("a"), QStringLiteral("x=y"));
  // The line keeps its own spelling "A" although "a" was assigned, and the duplicate after it is
  // untouched.
  EXPECT_EQ(lines, (QStringList{QStringLiteral("A=x=y"), QStringLiteral("a=2"), QStringLiteral("B=3")}));
  list.SetValue(QStringLiteral("C"), QStringLiteral("4"));
  EXPECT_EQ(lines.last(), QStringLiteral("C=4"));
  // An empty value removes the first match only, so "a=2" becomes the line that a lookup finds.
  list.SetValue(QStringLiteral("A"), QString());
  EXPECT_EQ(lines, (QStringList{QStringLiteral("a=2"), QStringLiteral("B=3"), QStringLiteral("C=4")}));
  list.SetValue(QStringLiteral("missing"), QString());  // removing nothing changes nothing
  EXPECT_EQ(lines.size(), 3);
  list.Append(QStringLiteral("B"), QStringLiteral("5"));  // the collection form may duplicate
  EXPECT_EQ(lines.count(), 4);
  EXPECT_EQ(list.Value(QStringLiteral("b")), QStringLiteral("3"));
}

TEST(NameValueLines, FilesAreWindows1252LinesAndRoundTrip) {
  TempFolder folder;
  const QString path = folder.file(QStringLiteral("DataIn.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Mixed line ends and an unfinished last line must all load. The lone byte E9 is é in
  // Windows-1252 but not valid UTF-8, so a wrong decoding would show.
  file.write("NAME=Caf\xe9\r\nCITY=Boston\nLAST=1");
  file.close();
  QStringList lines;
  TNameValueLines list(lines);
  ASSERT_TRUE(list.LoadFromFile(path));
  EXPECT_EQ(lines, (QStringList{QString::fromUtf8("NAME=Café"), QStringLiteral("CITY=Boston"),
                                QStringLiteral("LAST=1")}));
  ASSERT_TRUE(list.SaveToFile(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Saving ends every line with CR LF, the last one too, whatever the loaded file had.
  EXPECT_EQ(file.readAll(), QByteArray("NAME=Caf\xe9\r\nCITY=Boston\r\nLAST=1\r\n"));
  EXPECT_FALSE(list.LoadFromFile(folder.file(QStringLiteral("missing.txt"))));
  // A failed load leaves the lines already held as they were.
  EXPECT_EQ(lines.size(), 3);
}

}  // namespace
