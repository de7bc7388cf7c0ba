#include <QDateTime>

#include "../XmlTestFiles.h"
#include "MacroFixture.h"
#include "TempFolder.h"
#include "foundation/Exception.h"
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
