#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "TempFolder.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"

using namespace platform;

TEST(Paths, BackslashesAndDrivesBecomeLocalPaths) {
  qputenv("KELVOR_HOME", "/tmp/kh");
  EXPECT_EQ(toLocalPath("Data\\Rates\\WCPLAN.DBF"), "Data/Rates/WCPLAN.DBF");
  EXPECT_EQ(toLocalPath("c:\\Kelvor\\Logs\\"), "/tmp/kh/drive_c/Kelvor/Logs/");
  EXPECT_EQ(toLocalPath("C:Kelvor"), "/tmp/kh/drive_c/Kelvor");
  EXPECT_EQ(windowsFolder(), "/tmp/kh/windows/");
  qunsetenv("KELVOR_HOME");
}

TEST(Paths, FileNamesResolveWithoutRegardToCase) {
  TempFolder tmp;
  QDir(tmp.path()).mkpath("Data/Rates");
  QFile f(tmp.file("Data/Rates/tierprem.dbf"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const QString base = tmp.path();
  EXPECT_EQ(resolveCaseInsensitive(base + "DATA\\rates\\TIERPREM.DBF"), base + "Data/Rates/tierprem.dbf");
  // What does not exist yet keeps its spelling after the last existing folder.
  EXPECT_EQ(resolveCaseInsensitive(base + "data\\NEW\\File.txt"), base + "Data/NEW/File.txt");
  EXPECT_EQ(resolveCaseInsensitive(base + "data\\"), base + "Data/");
}

TEST(CodePage, Windows1252RoundTrip) {
  const QByteArray bytes("Caf\xe9 \x80 \x93quoted\x94 \x9f", 17);
  const QString text = fromWindows1252(bytes);
  EXPECT_EQ(text, QString::fromUtf8("Café € “quoted” Ÿ"));
  EXPECT_EQ(toWindows1252(text), bytes);
  EXPECT_EQ(toWindows1252(QString::fromUtf8("日")), QByteArray("?"));
}

// What a stored field cannot keep: each character once, in order, a character outside the
// basic plane as one; a typed "?" and what Windows-1252 holds are kept.
TEST(CodePage, TheCharactersATableCannotHold) {
  const struct {
    const char* text;
    const char* unstorable;
  } cases[] = {
      {"Caf\u00e9 \u0141\u00f3d\u017a \u2603 Bakery", "\u0141\u017a\u2603"},
      {"\u20ac \u201cquoted\u201d \u0178 ?", ""},
      {"\u2603\u2603 \U0001F600 \u2603", "\u2603\U0001F600"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(unstorableInWindows1252(QString::fromUtf8(c.text)), QString::fromUtf8(c.unstorable)) << c.text;
}
