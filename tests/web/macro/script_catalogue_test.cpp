#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "../XmlTestTree.h"
#include "TempFolder.h"
#include "web/macro/ScriptCatalogue.h"

namespace {

void touch(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(ScriptCatalogue, WithoutACatalogueEveryXmlFileIsOfferedByName) {
  TempFolder folder;
  for (const char* name : {"b_second.xml", "A_first.XML", "notes.txt", "Script_List.xml", "c.third.xml"})
    touch(folder.file(QString::fromLatin1(name)));
  QDir(folder.path()).mkdir(QStringLiteral("folder.xml"));
  QString title = QStringLiteral("unchanged");
  const TScriptList list = LoadScriptList(folder.path(), QString(), 0, title);
  ASSERT_EQ(list.Entries.size(), 3u);
  EXPECT_EQ(list.Entries[0].File, QStringLiteral("A_first.XML"));
  EXPECT_EQ(list.Entries[0].Caption, QStringLiteral("A_first"));
  EXPECT_EQ(list.Entries[1].Caption, QStringLiteral("b_second"));
  EXPECT_EQ(list.Entries[2].Caption, QStringLiteral("c.third"));
  EXPECT_EQ(list.Selected, 0);
  EXPECT_EQ(title, QStringLiteral("unchanged"));
  EXPECT_EQ(LoadScriptList(folder.path(), QStringLiteral("B_SECOND"), 0, title).Selected, 1);
  EXPECT_EQ(LoadScriptList(folder.path(), QStringLiteral("missing"), 0, title).Selected, -1);
  EXPECT_EQ(LoadScriptList(folder.file(QStringLiteral("none")), QString(), 0, title).Selected, -1);
}

}  // namespace
