/*
 * Checks how LoadScriptList decides which scripts to offer: those named in Script_List.xml for a
 * non-zero kind when the catalogue is active, otherwise the .xml files found in the folder. The
 * tests fill a temporary folder, call the loader and read back the entries, the selected index and
 * the title. The title is passed by reference and keeps its old text unless a matching kind in the
 * catalogue supplies one.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "../XmlTestTree.h"
#include "../XmlTestFiles.h"
#include "TempFolder.h"
#include "web/macro/ScriptCatalogue.h"

namespace {

// Creates an empty file. ASSERT_TRUE needs a void function and leaves just this one, so after a
// failed open the calling test still goes on.
void touch(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(ScriptCatalogue, WithoutACatalogueEveryXmlFileIsOfferedByName) {
  TempFolder folder;
  // Three of these five names survive: notes.txt has the wrong extension and Script_List.xml is
  // the catalogue itself. The extension is matched without regard to case.
  for (const char* name : {"b_second.xml", "A_first.XML", "notes.txt", "Script_List.xml", "c.third.xml"})
    touch(folder.file(QString::fromLatin1(name)));
  QDir(folder.path()).mkdir(QStringLiteral("folder.xml"));
  QString title = QStringLiteral("unchanged");
  const TScriptList list = LoadScriptList(folder.path(), QString(), 0, title);
  ASSERT_EQ(list.Entries.size(), 3u);
  EXPECT_EQ(list.Entries[0].File, QStringLiteral("A_first.XML"));
  EXPECT_EQ(list.Entries[0].Caption, QStringLiteral("A_first"));
  EXPECT_EQ(list.Entries[1].Caption, QStringLiteral("b_second"));
  // Just the last extension is cut off, so c.third.xml keeps its inner dot.
  EXPECT_EQ(list.Entries[2].Caption, QStringLiteral("c.third"));
  EXPECT_EQ(list.Selected, 0);
  EXPECT_EQ(title, QStringLiteral("unchanged"));
  // The wanted name is compared with the caption, ignoring case. An empty name selects entry 0,
  // while an unknown name or an empty list gives -1.
  EXPECT_EQ(LoadScriptList(folder.path(), QStringLiteral("B_SECOND"), 0, title).Selected, 1);
  EXPECT_EQ(LoadScriptList(folder.path(), QStringLiteral("missing"), 0, title).Selected, -1);
  EXPECT_EQ(LoadScriptList(folder.file(QStringLiteral("none")), QString(), 0, title).Selected, -1);
}

}  // namespace

namespace {

// The blanks around the 1 in Active must not stop the catalogue from counting as active.
const QByteArray kCatalogue =
    "<ScriptList><Active> 1 </Active><Types>"
    "<Type><ID>1</ID><Title>Bureau submission</Title>"
    "<Provider><Path>MA_WCRIB.xml</Path><Name>MA WCRIB</Name></Provider>"
    "<Provider><Path>sub\\NJ.xml</Path><Name>NJ CRIB</Name></Provider></Type>"
    "<Type><ID>2</ID><Title>Other</Title></Type></Types></ScriptList>";

TEST(ScriptCatalogue, AnActiveCatalogueNamesTheScriptsOfAKind) {
  TempFolder folder;
  WriteTestFile(folder.file(QStringLiteral("Script_List.xml")), kCatalogue);
  // This file is on disk but not in the catalogue, so it must be missing for kind 1 and be the one
  // entry for kind 0.
  WriteTestFile(folder.file(QStringLiteral("loose.xml")), "<Macro/>");
  QString title;
  TScriptList list = LoadScriptList(folder.path(), QStringLiteral("nj crib"), 1, title);
  EXPECT_EQ(title, QStringLiteral("Bureau submission"));
  ASSERT_EQ(list.Entries.size(), 2u);
  EXPECT_EQ(list.Entries[1].File, QStringLiteral("sub\\NJ.xml"));
  EXPECT_EQ(list.Entries[1].Caption, QStringLiteral("NJ CRIB"));
  EXPECT_EQ(list.Selected, 1);
  title = QStringLiteral("kept");
  EXPECT_TRUE(LoadScriptList(folder.path(), QString(), 3, title).Entries.empty());  // no such kind
  EXPECT_EQ(title, QStringLiteral("kept"));
  // Kind 0 never reads the catalogue.
  EXPECT_EQ(LoadScriptList(folder.path(), QString(), 0, title).Entries.size(), 1u);
}

TEST(ScriptCatalogue, ActiveZeroListsTheFolder) {
  TempFolder folder;
  // replace() edits in place, so it works on a copy and leaves the shared catalogue as it was.
  QByteArray inactive = kCatalogue;
  inactive.replace("<Active> 1 </Active>", "<Active>0</Active>");
  WriteTestFile(folder.file(QStringLiteral("Script_List.xml")), inactive);
  WriteTestFile(folder.file(QStringLiteral("loose.xml")), "<Macro/>");
  QString title;
  // Kind 1 would give two providers if the catalogue were active; here the folder's single loose
  // file comes back instead.
  const TScriptList list = LoadScriptList(folder.path(), QString(), 1, title);
  ASSERT_EQ(list.Entries.size(), 1u);
  EXPECT_EQ(list.Entries[0].Caption, QStringLiteral("loose"));
  EXPECT_TRUE(title.isEmpty());
}

}  // namespace
