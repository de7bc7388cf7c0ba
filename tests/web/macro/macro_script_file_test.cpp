#include <QDateTime>
#include <set>

#include "../XmlTestFiles.h"
#include "MacroFixture.h"
#include "TempFolder.h"
#include <QFile>
#include "foundation/Exception.h"
#include "web/macro/MacroScriptLoader.h"
#include "xml/Xml.h"

namespace {

class MacroScriptFile : public ::testing::Test {
 protected:
  MacroScriptFile() {
    macro.SetScriptsFolder(folder.path());
    macro.DataOut = &dataOut;
    macro.OnStop = [this](TMacro&) { ++stops; };
  }
  void write(const QString& name, const QByteArray& commands) { WriteTestScript(folder.file(name), commands); }

  TempFolder folder;
  RecordingInteraction interaction;
  QStringList dataOut;
  TMacro macro;
  int stops = 0;
};

TEST_F(MacroScriptFile, IncludesAreExpandedInPlaceForARunOnly) {
  write(QStringLiteral("main.xml"),
        TestCommandXml(209, "<VarName>A</VarName><VarValue>1</VarValue>") +
            TestCommandXml(213, "<FileName>Common\\Part.xml</FileName>") +
            TestCommandXml(213, "<FileName>part.xml</FileName><Enabled>FALSE</Enabled>") +
            TestCommandXml(209, "<VarName>C</VarName><VarValue>%B%3</VarValue>"));
  write(QStringLiteral("common/part.xml"), TestCommandXml(209, "<VarName>B</VarName><VarValue>2</VarValue>"));
  macro.SetScriptFileName(QStringLiteral("main.xml"));
  macro.LoadFromFile(QStringLiteral("main.xml"), true);
  EXPECT_EQ(macro.CommandCount(), 5);
  macro.ClearCommands();
  macro.LoadFromFile(QStringLiteral("main.xml"), false);
  EXPECT_EQ(macro.CommandCount(), 4);
  macro.Start();
  EXPECT_EQ(dataOut, (QStringList{QStringLiteral("A=1"), QStringLiteral("B=2"), QStringLiteral("C=23")}));
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(macro.CommandCount(), 4);  // Stop reads the script again without its includes
  macro.LoadFromFile(QStringLiteral("missing.xml"), true);  // a missing file loads nothing
  EXPECT_EQ(macro.CommandCount(), 4);
}

TEST_F(MacroScriptFile, AChangedScriptIsReadAgain) {
  const QString path = folder.file(QStringLiteral("s.xml"));
  write(QStringLiteral("s.xml"), TestCommandXml(209, "<VarName>A</VarName><VarValue>1</VarValue>"));
  macro.SetScriptFileName(QStringLiteral("s.xml"));
  macro.Start();
  EXPECT_EQ(dataOut, QStringList{QStringLiteral("A=1")});
  // The same size, another text and another time: the run reads the new text.
  write(QStringLiteral("s.xml"), TestCommandXml(209, "<VarName>B</VarName><VarValue>2</VarValue>"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
  file.close();
  dataOut.clear();
  macro.Start();
  EXPECT_EQ(dataOut, QStringList{QStringLiteral("B=2")});
}

TEST_F(MacroScriptFile, AScriptSpoiledDuringARunStillStops) {
  write(QStringLiteral("s.xml"), TestCommandXml(209, "<VarName>A</VarName><VarValue>1</VarValue>") +
                                     TestCommandXml(209, "<VarName>B</VarName><VarValue>2</VarValue>"));
  macro.SetScriptFileName(QStringLiteral("s.xml"));
  macro.OnStep = [](TMacro& m, TMacroCommand&, int, int, bool&) { m.Pause(); };  // the run waits
  macro.Start();
  ASSERT_TRUE(macro.IsRunning());
  WriteTestFile(folder.file(QStringLiteral("s.xml")), "<Macro><Commands>");
  macro.Abort();
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(macro.IsRunning());
  EXPECT_EQ(macro.CommandCount(), 0);
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("The script \"s.xml\" could not be read again.")});
}

TEST_F(MacroScriptFile, AnIncludeCycleIsRefused) {
  write(QStringLiteral("a.xml"), TestCommandXml(213, "<FileName>b.xml</FileName>"));
  write(QStringLiteral("b.xml"), TestCommandXml(213, "<FileName>A.XML</FileName>"));
  macro.SetScriptFileName(QStringLiteral("a.xml"));
  try {
    macro.Start();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("The script \"A.XML\" includes itself."));
  }
  EXPECT_EQ(macro.CommandCount(), 0);
  EXPECT_FALSE(macro.IsRunning());
  EXPECT_EQ(stops, 0);
}

// Each Include expands in place, however often a script is included: its commands are
// copies, one per Include, each its own command of the run.
TEST_F(MacroScriptFile, AScriptIncludedManyTimesExpandsAtEveryInclude) {
  const QByteArray include = TestCommandXml(213, "<FileName>part.xml</FileName>");
  write(QStringLiteral("main.xml"), include + TestCommandXml(213, "<FileName>twice.xml</FileName>") + include);
  write(QStringLiteral("twice.xml"), include + include);
  write(QStringLiteral("part.xml"), TestCommandXml(209, "<VarName>N</VarName><VarValue>%N%x</VarValue>") +
                                        TestCommandXml(209, "<VarName>N</VarName><VarValue>%N%y</VarValue>"));
  dataOut = QStringList{QStringLiteral("N=")};
  macro.SetScriptFileName(QStringLiteral("main.xml"));
  macro.LoadFromFile(QStringLiteral("main.xml"), true);
  ASSERT_EQ(macro.CommandCount(), 3 + 2 + 4 * 2);
  std::set<const TMacroCommand*> distinct;
  for (int i = 0; i < macro.CommandCount(); ++i) distinct.insert(macro.Command(i));
  EXPECT_EQ(distinct.size(), 13u);
  macro.Start();
  EXPECT_EQ(dataOut, QStringList{QStringLiteral("N=xyxyxyxy")});
}

// One load holds at most kMaxLoadedCommands commands: at the limit a script loads, one past
// it is refused at the Include that crosses it, before anything is copied.
TEST_F(MacroScriptFile, ALoadPastTheCommandLimitIsRefusedAtTheIncludeThatCrossesIt) {
  constexpr int kLimit = TMacroScriptLoader::kMaxLoadedCommands;
  static_assert(kLimit % 100 == 0);
  QByteArray part;
  for (int i = 0; i < kLimit / 100 - 1; ++i) part += TestCommandXml(209, "<VarName>A</VarName><VarValue>1</VarValue>");
  write(QStringLiteral("part.xml"), part);
  QByteArray includes;
  for (int i = 0; i < 100; ++i) includes += TestCommandXml(213, "<FileName>part.xml</FileName>");
  const QByteArray one = TestCommandXml(209, "<VarName>B</VarName><VarValue>1</VarValue>");
  write(QStringLiteral("main.xml"), includes);
  macro.LoadFromFile(QStringLiteral("main.xml"), true);
  EXPECT_EQ(macro.CommandCount(), kLimit);
  macro.ClearCommands();
  const auto refusal = [&](const QString& file) {
    try {
      macro.LoadFromFile(file, true);
    } catch (const Exception& e) {
      EXPECT_EQ(macro.CommandCount(), 0);
      return e.Message();
    }
    return QStringLiteral("loaded");
  };
  write(QStringLiteral("main.xml"), one + includes);
  EXPECT_EQ(refusal(QStringLiteral("main.xml")),
            QStringLiteral("The Include of \"part.xml\" in the script \"main.xml\" brings the script past 10000 "
                           "commands, so it cannot be loaded."));
  QByteArray big;
  for (int i = 0; i <= kLimit; ++i) big += one;
  write(QStringLiteral("big.xml"), big);
  EXPECT_EQ(refusal(QStringLiteral("big.xml")),
            QStringLiteral("The script \"big.xml\" has more than 10000 commands, so it cannot be loaded."));
  // Forty scripts each including the next twice would make 2^40 commands: the first
  // Include is refused at once.
  for (int i = 0; i < 40; ++i) {
    const QByteArray next = TestCommandXml(213, "<FileName>s" + QByteArray::number(i + 1) + ".xml</FileName>");
    write(QStringLiteral("s%1.xml").arg(i), i < 39 ? next + next : one);
  }
  EXPECT_EQ(refusal(QStringLiteral("s0.xml")),
            QStringLiteral("The Include of \"s1.xml\" in the script \"s0.xml\" brings the script past 10000 "
                           "commands, so it cannot be loaded."));
  // Blocks are checked as the includes expand: a While End may stand in an included script.
  write(QStringLiteral("loop.xml"),
        TestCommandXml(207, "<A>A</A><Expression>6</Expression>") + TestCommandXml(213, "<FileName>end.xml</FileName>"));
  write(QStringLiteral("end.xml"), TestCommandXml(208));
  EXPECT_EQ(refusal(QStringLiteral("loop.xml")), QStringLiteral("loaded"));
  write(QStringLiteral("loop2.xml"), TestCommandXml(207, "<A>A</A><Expression>6</Expression>") +
                                         TestCommandXml(213, "<FileName>endif.xml</FileName>"));
  write(QStringLiteral("endif.xml"), TestCommandXml(206));
  EXPECT_EQ(refusal(QStringLiteral("loop2.xml")),
            QStringLiteral("Command 1 of the script \"loop2.xml\" is a While with no While End, so the script "
                           "cannot be run."));
}

// An include names a script of the scripts folder: one that leads out of it, whatever the
// separators, "..", an absolute path or a link, is refused with its name and nothing runs.
TEST_F(MacroScriptFile, AnIncludeStaysInsideTheScriptsFolder) {
  const QString scripts = folder.file(QStringLiteral("Scripts/"));
  macro.SetScriptsFolder(scripts);
  WriteTestScript(folder.file(QStringLiteral("outside/evil.xml")), TestCommandXml(209, "<VarName>EVIL</VarName><VarValue>1</VarValue>"));
  WriteTestScript(scripts + QStringLiteral("Sub/inner.xml"), TestCommandXml(209, "<VarName>IN</VarName><VarValue>1</VarValue>"));
  ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("outside/evil.xml")), scripts + QStringLiteral("linked.xml")));
  ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("outside")), scripts + QStringLiteral("away")));
  const QString refused[] = {QStringLiteral("../outside/evil.xml"), QStringLiteral("..\\outside\\evil.xml"),
                             QStringLiteral("Sub/../../outside/evil.xml"), folder.file(QStringLiteral("outside/evil.xml")),
                             QStringLiteral("linked.xml"), QStringLiteral("away/evil.xml"),
                             QStringLiteral("../outside/missing.xml")};
  for (const QString& name : refused) {
    SCOPED_TRACE(name.toStdString());
    WriteTestScript(scripts + QStringLiteral("main.xml"), TestCommandXml(213, "<FileName>" + name.toUtf8() + "</FileName>"));
    try {
      macro.LoadFromFile(QStringLiteral("main.xml"), true);
      ADD_FAILURE() << "loaded";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("The included script \"%1\" lies outside the scripts folder, so the script "
                                            "cannot be loaded.").arg(name));
    }
    EXPECT_EQ(macro.CommandCount(), 0);
  }
  // A way through a subfolder that stays inside is no way out.
  WriteTestScript(scripts + QStringLiteral("main.xml"), TestCommandXml(213, "<FileName>Sub\\..\\Sub\\inner.xml</FileName>"));
  macro.LoadFromFile(QStringLiteral("main.xml"), true);
  EXPECT_EQ(macro.CommandCount(), 2);
}

// Entities are expanded as the script is read: a declared one gives its text, one the XML
// library refuses refuses the script with the library's message.
TEST_F(MacroScriptFile, AScriptTheXmlLibraryRefusesIsRefusedWithItsMessage) {
  const auto script = [](const QByteArray& declarations, const QByteArray& value) {
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE Macro [\n" + declarations + "]>\n<Macro><Commands>" +
           TestCommandXml(209, "<VarName>X</VarName><VarValue>" + value + "</VarValue>") + "</Commands></Macro>\n";
  };
  QByteArray laughs = "<!ENTITY lol0 \"lol\">\n";
  for (int i = 1; i <= 9; ++i) {
    laughs += "<!ENTITY lol" + QByteArray::number(i) + " \"";
    for (int k = 0; k < 10; ++k) laughs += "&lol" + QByteArray::number(i - 1) + ";";
    laughs += "\">\n";
  }
  WriteTestFile(folder.file(QStringLiteral("laughs.xml")), script(laughs, "&lol9;"));
  WriteTestFile(folder.file(QStringLiteral("external.xml")),
                script("<!ENTITY ext SYSTEM \"file:///etc/hostname\">\n", "&ext;"));
  const struct {
    const char* file;
    const char* holds;
  } refused[] = {
      {"laughs.xml",
       " -- Unresolvable entity reference: &lol9; expands to more than 10 times the document (past 10000000 units)"},
      {"external.xml", " -- Unresolvable entity reference."},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.file);
    macro.SetScriptFileName(QString::fromLatin1(c.file));
    try {
      macro.Start();
      ADD_FAILURE() << "ran";
    } catch (const Exception& e) {
      EXPECT_TRUE(e.Message().contains(QLatin1String(c.holds))) << qPrintable(e.Message());
      EXPECT_TRUE(e.Message().endsWith(QStringLiteral(" Error reading file ") + folder.file(QString::fromLatin1(c.file))))
          << qPrintable(e.Message());
    }
    EXPECT_EQ(macro.CommandCount(), 0);
    EXPECT_TRUE(dataOut.isEmpty());
  }
  WriteTestFile(folder.file(QStringLiteral("kind.xml")), script("<!ENTITY co \"Harbor &amp; Sons\">\n", "&co; Co"));
  macro.SetScriptFileName(QStringLiteral("kind.xml"));
  macro.Start();
  EXPECT_EQ(dataOut, QStringList{QStringLiteral("X=Harbor & Sons Co")});
}

TEST_F(MacroScriptFile, AFileTheParserRefusesNamesItself) {
  WriteTestFile(folder.file(QStringLiteral("broken.xml")), "<Macro><Commands></Macro>");
  try {
    macro.LoadFromFile(QStringLiteral("broken.xml"), true);
    FAIL();
  } catch (const xml::EParserException& e) {
    EXPECT_EQ(QString::fromStdU16String(e.Message()),
              QStringLiteral("Parser error. Error reading file ") + folder.file(QStringLiteral("broken.xml")));
  }
}

}  // namespace
