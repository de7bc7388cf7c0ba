#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDateTime>
#include <cstring>
#include <set>

#include "../XmlTestFiles.h"
#include "AsAnotherUser.h"
#include "MacroFixture.h"
#include "TempFolder.h"
#include <QFile>
#include "foundation/AppInfo.h"
#include "foundation/Exception.h"
#include "platform/Paths.h"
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

// Every kind of thing that can lie under a script's name.
enum class Kind { Regular, Missing, DanglingLink, Fifo, Socket, Folder, Unreadable };

struct KindCase {
  Kind kind;
  const char* name;
  const char* reason;  // why it cannot be read ("" when it can, or when nothing lies there)
};

constexpr KindCase kKinds[] = {
    {Kind::Regular, "a regular file", ""},
    {Kind::Missing, "nothing", ""},
    {Kind::DanglingLink, "a link to nothing", "it is a link to %1, which does not exist"},
    {Kind::Fifo, "a FIFO", "it is a FIFO (named pipe), not a regular file"},
    {Kind::Socket, "a socket", "it is a socket, not a regular file"},
    {Kind::Folder, "a folder", "it is a folder, not a regular file"},
    {Kind::Unreadable, "a file the program may not read", "Permission denied"},
};

// Puts the kind of thing at path; a regular or unreadable file holds the bytes. A link to
// nothing leads to nowhere, beside it.
void MakeKind(Kind kind, const QString& path, const QByteArray& bytes, const QString& nowhere) {
  const QByteArray name = QFile::encodeName(path);
  switch (kind) {
    case Kind::Regular:
      WriteTestFile(path, bytes);
      break;
    case Kind::Missing:
      break;
    case Kind::DanglingLink:
      ASSERT_TRUE(QFile::link(nowhere, path));
      break;
    case Kind::Fifo:
      ASSERT_EQ(::mkfifo(name.constData(), 0644), 0);
      break;
    case Kind::Socket: {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
      std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      ASSERT_GE(fd, 0);
      const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
      ::close(fd);
      ASSERT_EQ(bound, 0);
      break;
    }
    case Kind::Folder:
      ASSERT_TRUE(QDir().mkpath(path));
      break;
    case Kind::Unreadable:
      WriteTestFile(path, bytes);
      ASSERT_EQ(::chmod(name.constData(), 0), 0);
      break;
  }
}

// Loads main.xml of a scripts folder for a run, each kind of thing at one name, and tells
// what came of it: the commands and the includes not found, or the refusal. A file the
// program may not read is loaded by another user when the tests run as root, whom no
// permission stops.
class MacroScriptFileKinds : public ::testing::Test {
 protected:
  MacroScriptFileKinds() {
    // Another user loads from the folder.
    QFile::setPermissions(folder.path(), QFile::permissions(folder.path()) | QFileDevice::ExeOther |
                                             QFileDevice::ReadOther);
    macro.SetScriptsFolder(folder.path());
    macro.SetScriptFileName(QStringLiteral("main.xml"));
  }
  QString Outcome(Kind kind) {
    const auto load = [this] {
      try {
        macro.Reload(true);
      } catch (const Exception& e) {
        return QStringLiteral("refused: ") + e.Message() + QStringLiteral(" | commands %1").arg(macro.CommandCount());
      }
      return QStringLiteral("commands %1").arg(macro.CommandCount()) +
             (macro.IncludesNotFound().isEmpty() ? QString() : QStringLiteral(" | ") + macro.IncludesNotFound().join(" | "));
    };
    return kind == Kind::Unreadable ? AsAnotherUser(load) : load();
  }
  QString Reason(const KindCase& c) const {
    return QString::fromLatin1(c.reason).replace(QLatin1String("%1"), folder.file(QStringLiteral("nowhere.xml")));
  }

  TempFolder folder;
  TMacro macro;
};

// An Include of a regular file brings its commands in; of nothing (a link to nothing
// included) it brings nothing and is named, the rest of the script loading; of anything
// else that lies there it refuses the script, naming the include, the script and why.
TEST_F(MacroScriptFileKinds, AnIncludeIsReadNamedWhenNothingIsThereOrRefusesTheScript) {
  WriteTestScript(folder.file(QStringLiteral("main.xml")),
                  TestCommandXml(209, "<VarName>A</VarName><VarValue>1</VarValue>") +
                      TestCommandXml(213, "<FileName>Parts\\part.xml</FileName>") +
                      TestCommandXml(209, "<VarName>C</VarName><VarValue>3</VarValue>"));
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(c.name);
    QDir(folder.file(QStringLiteral("Parts"))).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("Parts"))));
    MakeKind(c.kind, folder.file(QStringLiteral("Parts/part.xml")),
             TestScriptText(TestCommandXml(209, "<VarName>B</VarName><VarValue>2</VarValue>")),
             folder.file(QStringLiteral("nowhere.xml")));
    const QString outcome = Outcome(c.kind);
    const QString include = QStringLiteral("The script \"main.xml\" includes \"Parts\\part.xml\" (command 2), which ");
    switch (c.kind) {
      case Kind::Regular:
        EXPECT_EQ(outcome, QStringLiteral("commands 4"));
        break;
      case Kind::Missing:
        EXPECT_EQ(outcome, QStringLiteral("commands 3 | ") + include + "was not found: nothing is included for it.");
        break;
      case Kind::DanglingLink:
        EXPECT_EQ(outcome, QStringLiteral("commands 3 | ") + include + "was not found (" + Reason(c) +
                               "): nothing is included for it.");
        break;
      default:
        EXPECT_EQ(outcome, QStringLiteral("refused: ") + include + "cannot be read: " + Reason(c) +
                               ". The script cannot be loaded. | commands 0");
    }
  }
}

// The script itself: nothing there loads nothing, as before; anything there that cannot be
// read refuses the load saying why.
TEST_F(MacroScriptFileKinds, TheScriptItselfLoadsNothingWhenMissingOrIsRefusedSayingWhy) {
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(c.name);
    const QString path = folder.file(QStringLiteral("main.xml"));
    QFile::remove(path);
    QDir(path).removeRecursively();
    MakeKind(c.kind, path, TestScriptText(TestCommandXml(209, "<VarName>A</VarName><VarValue>1</VarValue>")),
             folder.file(QStringLiteral("nowhere.xml")));
    const QString outcome = Outcome(c.kind);
    switch (c.kind) {
      case Kind::Regular:
        EXPECT_EQ(outcome, QStringLiteral("commands 1"));
        break;
      case Kind::Missing:
      case Kind::DanglingLink:
        EXPECT_EQ(outcome, QStringLiteral("commands 0"));
        break;
      default:
        EXPECT_EQ(outcome, QStringLiteral("refused: The script \"") + platform::shownPath(path) +
                               "\" cannot be read: " + Reason(c) + ". | commands 0");
    }
  }
}

// A run says in the application log what it is without: each Include not found, once per
// run, though the script is read again as the run stops.
TEST_F(MacroScriptFileKinds, ARunLogsEachIncludeNotFound) {
  TempFolder home;
  for (const char* name : {"KELVOR_HOME", "KELVOR_PROGRAM_DIR", "KELVOR_WINDOWS_DIR"})
    qputenv(name, home.path().toLocal8Bit());
  const std::unique_ptr<TAppInfo> info = TAppInfo::Create();
  info->SetIniFileName(home.file(QStringLiteral("kelvorwc.ini")));
  info->StartLogging();
  WriteTestScript(folder.file(QStringLiteral("main.xml")), TestCommandXml(213, "<FileName>gone.xml</FileName>"));
  macro.Start();
  EXPECT_EQ(info->LogList()->filter(QStringLiteral("Macro - ")),
            QStringList{QStringLiteral("Macro - StartRun - The script \"main.xml\" includes \"gone.xml\" (command 1), "
                                       "which was not found: nothing is included for it.")});
  for (const char* name : {"KELVOR_HOME", "KELVOR_PROGRAM_DIR", "KELVOR_WINDOWS_DIR"}) qunsetenv(name);
}

// An Include's file name is taken as written: a reference in it is part of the name, and
// the includes not found are kept only with the commands they were found missing for.
TEST_F(MacroScriptFileKinds, AnIncludeNameIsTakenAsWritten) {
  QStringList dataIn{QStringLiteral("PART=part")}, dataOut;
  macro.DataIn = &dataIn;
  macro.DataOut = &dataOut;
  WriteTestScript(folder.file(QStringLiteral("main.xml")), TestCommandXml(213, "<FileName>%PART%.xml</FileName>") +
                                                               TestCommandXml(213, "<FileName>gone.xml</FileName>"));
  WriteTestScript(folder.file(QStringLiteral("%PART%.xml")), TestCommandXml(209, "<VarName>A</VarName><VarValue>as written</VarValue>"));
  WriteTestScript(folder.file(QStringLiteral("part.xml")), TestCommandXml(209, "<VarName>A</VarName><VarValue>substituted</VarValue>"));
  macro.Start();
  EXPECT_EQ(dataOut, QStringList{QStringLiteral("A=as written")});
  // The run read the script again without its includes as it stopped.
  EXPECT_TRUE(macro.IncludesNotFound().isEmpty());
  macro.Reload(true);
  EXPECT_EQ(macro.IncludesNotFound(), QStringList{QStringLiteral(
                                          "The script \"main.xml\" includes \"gone.xml\" (command 2), which was not "
                                          "found: nothing is included for it.")});
  macro.ClearCommands();
  EXPECT_TRUE(macro.IncludesNotFound().isEmpty());
}

// The two commands that read a data file a script names, each with the name it is given: a
// name-value file (looked for as written, then under the scripts folder's NameValues/) and a
// translation file (as written, then under the program folder's Data/Scripts/Translations/).
class MacroDataFileKinds : public MacroScriptFileKinds {
 protected:
  MacroDataFileKinds() {
    qputenv("KELVOR_PROGRAM_DIR", folder.path().toLocal8Bit());
    // The names as written are looked for in the current folder.
    previousFolder = QDir::currentPath();
    QDir().mkpath(folder.file(QStringLiteral("current")));
    QDir::setCurrent(folder.file(QStringLiteral("current")));
    WriteTestScript(folder.file(QStringLiteral("main.xml")),
                    TestCommandXml(226, "<FileName>agency.txt</FileName><FieldName>PRODUCER</FieldName>"
                                        "<VarName>A</VarName>") +
                        TestCommandXml(227, "<VarIn>%STATE%</VarIn><VarOut>B</VarOut><FileName>codes.xml</FileName>"
                                            "<Topic>X</Topic>"));
  }
  ~MacroDataFileKinds() override {
    QDir::setCurrent(previousFolder);
    qunsetenv("KELVOR_PROGRAM_DIR");
  }
  // Runs main.xml (by another user for a file the program may not read): the data-out list,
  // then each file the run passed over.
  QString Run(Kind kind) {
    const auto run = [this] {
      QStringList dataIn{QStringLiteral("STATE=ma")}, dataOut{QStringLiteral("A=old"), QStringLiteral("B=old")};
      macro.DataIn = &dataIn;
      macro.DataOut = &dataOut;
      macro.Run();
      macro.DataIn = macro.DataOut = nullptr;
      return (dataOut + macro.FilesNotRead()).join(QStringLiteral(" | "));
    };
    return kind == Kind::Unreadable ? AsAnotherUser(run) : run();
  }
  QString NameValues() const { return folder.file(QStringLiteral("NameValues/agency.txt")); }
  QString Translations() const { return folder.file(QStringLiteral("Data/Scripts/Translations/codes.xml")); }
  static QString NotRead(const char* command, int step, const QString& path, const QString& why) {
    return QStringLiteral("Step %1 (%2): The file %3 cannot be read: %4. It is taken as missing.")
        .arg(step)
        .arg(QLatin1String(command), path, why);
  }
  void Clear() {
    for (const QString& path : {NameValues(), Translations(), folder.file(QStringLiteral("current/agency.txt"))}) {
      QFile::remove(path);
      QDir(path).removeRecursively();
    }
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("NameValues"))));
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("Data/Scripts/Translations"))));
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("current"))));
  }

  QString previousFolder;
};

constexpr char kAgency[] = "NAME=Kelvor Agency\r\nPRODUCER=MA-0042\r\n";
constexpr char kCodes[] = "<T><Translation id=\"X\"><Option id=\"MA\"><Value>Massachusetts</Value></Option>"
                          "</Translation></T>";

// Each kind of thing under the name both commands read, and a file holding a NUL byte: a file
// of text is read; nothing at all is passed over without a word, as always; anything else is
// named with what it is, and the command goes on as if nothing lay there (the variable is
// removed). Nothing waits on a FIFO.
TEST_F(MacroDataFileKinds, AFileThatCannotBeReadIsNamedAndTakenAsMissing) {
  struct Case {
    const char* name;
    Kind kind;
    QByteArray agency, codes;  // what a regular file holds
    QString why;               // why neither file can be read; empty when both can or neither is there
  };
  std::vector<Case> cases;
  for (const KindCase& c : kKinds) cases.push_back({c.name, c.kind, kAgency, kCodes, Reason(c)});
  cases.push_back({"a file holding a NUL byte", Kind::Regular, QByteArray("NAME=Kelvor\0Agency\r\n", 20),
                   QByteArray("<T>\0</T>", 8), QString()});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    const QString nowhere = folder.file(QStringLiteral("nowhere.xml"));
    MakeKind(c.kind, NameValues(), c.agency, nowhere);
    MakeKind(c.kind, Translations(), c.codes, nowhere);
    const QString outcome = Run(c.kind);
    if (c.agency.contains('\0')) {
      EXPECT_EQ(outcome, NotRead("Get Name Value From File", 1, NameValues(),
                                 "it holds a NUL byte (at byte 12), so it is not a text file") +
                             " | " +
                             NotRead("Translate", 2, Translations(),
                                     "it holds a NUL byte (at byte 4), so it is not a text file"));
    } else if (c.kind == Kind::Regular) {
      EXPECT_EQ(outcome, QStringLiteral("A=MA-0042 | B=Massachusetts"));
    } else if (c.kind == Kind::Missing) {
      EXPECT_EQ(outcome, QString());
    } else {
      EXPECT_EQ(outcome, NotRead("Get Name Value From File", 1, NameValues(), c.why) + " | " +
                             NotRead("Translate", 2, Translations(), c.why));
    }
  }
}

// A name passed over is taken as missing: the command goes on to its next name. A translation
// file in UTF-16, whose text holds NUL bytes, is read. The run's log names each file passed
// over, once per run.
TEST_F(MacroDataFileKinds, ACommandGoesOnToItsNextNameAndTheLogNamesWhatItPassedOver) {
  TempFolder home;
  for (const char* name : {"KELVOR_HOME", "KELVOR_WINDOWS_DIR"}) qputenv(name, home.path().toLocal8Bit());
  const std::unique_ptr<TAppInfo> info = TAppInfo::Create();
  info->SetIniFileName(home.file(QStringLiteral("kelvorwc.ini")));
  info->StartLogging();
  Clear();
  const QString fifo = folder.file(QStringLiteral("current/agency.txt"));
  MakeKind(Kind::Fifo, fifo, QByteArray(), QString());
  WriteTestFile(NameValues(), kAgency);
  QByteArray utf16("\xFF\xFE", 2);
  for (const QChar ch : QString::fromLatin1(kCodes)) utf16 += QByteArray(1, char(ch.unicode())) + QByteArray(1, '\0');
  WriteTestFile(Translations(), utf16);
  const QString fifoNamed = NotRead("Get Name Value From File", 1, fifo, "it is a FIFO (named pipe), not a regular file");
  EXPECT_EQ(Run(Kind::Regular), QStringLiteral("A=MA-0042 | B=Massachusetts | ") + fifoNamed);
  EXPECT_EQ(info->LogList()->filter(QStringLiteral("Macro - ")), QStringList{QStringLiteral("Macro - Run - ") + fifoNamed});
  // Kept until the next run starts.
  QFile::remove(fifo);
  EXPECT_EQ(Run(Kind::Regular), QStringLiteral("A=MA-0042 | B=Massachusetts"));
  for (const char* name : {"KELVOR_HOME", "KELVOR_WINDOWS_DIR"}) qunsetenv(name);
}

}  // namespace
