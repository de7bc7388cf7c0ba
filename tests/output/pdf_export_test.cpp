// The PDF export against an engine module that records its calls, and against the
// program's own engine.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <dlfcn.h>
#include <sys/stat.h>

#include "GuiApp.h"
#include "TempFolder.h"
#include "output/pdf/CustomPDFExport.h"
#include "output/print/PdfOutputFile.h"
#include "QStringPrinter.h"

namespace {

// Runs TPDFPrinter through whole documents and checks what reached the engine, what is left on
// disk and how many users the shared engine library still has. The recording module writes one
// text line per call and can be told to fail; one test uses the program's own engine instead and
// reads the finished PDF. A document goes BeginDoc, StartPage, drawing, EndPage, EndDoc. BeginDoc
// takes a use of the library, and EndDoc or a failing BeginDoc gives it back, so a use count of 0
// at the end shows that nothing was leaked.
const QString RecordingEngine = QStringLiteral(KELVOR_BINARY_DIR "/tests/tools/libpdfeng_recording.so");
const QString IncompleteEngine = QStringLiteral(KELVOR_BINARY_DIR "/tests/tools/libpdfeng_incomplete.so");
const QString ProgramEngine = QStringLiteral(KELVOR_BINARY_DIR "/program/libpdfeng200a.so");

// The recording module's own exports, reached through a handle of this test.
class RecordingEngineLog {
 public:
  // Opening a library that is already loaded yields the same instance, so this handle sees the log
  // the export fills. Holding it also keeps the module loaded after the export lets go, so the log
  // can still be read after EndDoc. The log and the failure mask live in the module, not in this
  // object, hence the reset here.
  RecordingEngineLog() : handle_(dlopen(RecordingEngine.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL)) {
    Clear();
    Fail(0);
  }
  ~RecordingEngineLog() {
    if (handle_) dlclose(handle_);
  }
  // Returns a copy of the log as it stands; an empty log gives an empty list, not one empty line.
  QStringList Lines() const {
    using Log = const char* (*)();
    const auto log = reinterpret_cast<Log>(dlsym(handle_, "Recording_Log"));
    return QString::fromUtf8(log()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  void Clear() { reinterpret_cast<void (*)()>(dlsym(handle_, "Recording_Clear"))(); }
  // As the tests use it, 1 makes the initialization fail, 2 the start of the document and 4 the
  // writing of the file; 0 clears them. The setting holds until the next call.
  void Fail(int mask) { reinterpret_cast<void (*)(int)>(dlsym(handle_, "Recording_Fail"))(mask); }

 private:
  void* handle_;
};

class PDFExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    ASSERT_TRUE(QFile::exists(RecordingEngine));
    pdf.LibraryName = RecordingEngine;
    pdf.Filename = temp.file(QStringLiteral("quote.pdf"));
    // Month, day, hour, minute and second have single digits here, so the expected
    // D:20260801090503 proves the zero padding.
    pdf.Info.CreationDate = QDateTime(QDate(2026, 8, 1), QTime(9, 5, 3));
    pdf.Info.ModDate = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58));
    pdf.Info.Title = QStringLiteral("Worksheet");
  }
  // The message of the EPDFEngineError the call raises; empty when none.
  template <typename F>
  static QString Refusal(F&& call) {
    // Another exception type is not caught and fails the test, so an empty result means that the
    // call went through.
    try {
      call();
    } catch (const EPDFEngineError& e) {
      return e.Message();
    }
    return QString();
  }

  // Members are destroyed in reverse order: the printer goes while the module is still loaded and
  // the folder still exists.
  TempFolder temp;
  RecordingEngineLog engine;
  TPDFPrinter pdf;
};

TEST_F(PDFExportTest, ActionsAndPropertiesInOrder) {
  pdf.BeginDoc();
  pdf.StartPage(800, 1400, 96, 96, 0);
  pdf.GetCanvas().TextOut(10, 10, QStringLiteral("Harbor"));
  pdf.EndPage();
  pdf.EndDoc();
  // The engine writes a temporary file beside the PDF, which then takes the PDF's name.
  const QStringList lines = engine.Lines();
  // The temporary name is not known beforehand, so it is read back from the log and then put into
  // the expected list; mid(4) cuts off "S12=".
  const qsizetype output = lines.indexOf(QRegularExpression(QStringLiteral("^S12=.*")));
  ASSERT_GE(output, 0);
  const QString temporary = lines[output].mid(4);
  EXPECT_EQ(QFileInfo(temporary).absolutePath(), QFileInfo(pdf.Filename).absolutePath());
  EXPECT_TRUE(QFileInfo(temporary).fileName().startsWith(QStringLiteral(".quote.pdf.")));
  // The whole log is compared, so a property added, dropped or moved shows up here. Numbers go out
  // before strings, and the file name S12 comes last, just before the document starts.
  const QStringList expected = {
      QStringLiteral("Initialize 200"), QStringLiteral("I1=0"), QStringLiteral("I2=1"), QStringLiteral("I3=0"),
      QStringLiteral("I4=0"), QStringLiteral("I8=0"), QStringLiteral("I9=0"), QStringLiteral("I10=200"),
      QStringLiteral("I12=4"), QStringLiteral("I14=0"), QStringLiteral("I21=0"), QStringLiteral("I25=0"),
      QStringLiteral("I26=32"), QStringLiteral("I27=0"), QStringLiteral("S1="),
      QStringLiteral("S2=D:20260801090503"), QStringLiteral("S3=D:20261231235958"),
      QStringLiteral("S4=") + pdf.Info.Producer, QStringLiteral("S5=Worksheet"), QStringLiteral("S6="),
      QStringLiteral("S7="), QStringLiteral("S9="), QStringLiteral("S10="), QStringLiteral("S11="),
      QStringLiteral("S14="), QStringLiteral("S12=") + temporary, QStringLiteral("Action 4533"),
      QStringLiteral("Page 0 800x1400 96/96 0"), QStringLiteral("Action 4535"),
      QStringLiteral("Action 4544 picture bytes ppi %1,%2 other 0")
          .arg(pdf.ReferencePixelsPerInchX())
          .arg(pdf.ReferencePixelsPerInchY()),
      QStringLiteral("Action 4536"), QStringLiteral("Action 4534"), QStringLiteral("Action 4555"),
      QStringLiteral("Action 4537"), QStringLiteral("Action 4538"), QStringLiteral("Action 4539"),
      QStringLiteral("Finalize 42")};
  // EndPage sends the picture before the page is closed; its resolution is the printer's reference
  // one, not the page's 96, and so is asked for at run time.
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(QFile::exists(pdf.Filename));
  EXPECT_FALSE(QFile::exists(temporary));
  EXPECT_EQ(TPDFEngineLibrary::Instance().UseCount(), 0);
}

// StartPage with a page still open first sends that page's picture and closes it. Just the changed
// property, I12, is sent again, after the old page has ended and before the new one begins.
TEST_F(PDFExportTest, ChangesDuringADocumentAreSentAgainAndOpenPagesEnd) {
  pdf.BeginDoc();
  pdf.StartPage(100, 100, 0, 0, 0);  // resolution 0 is 72
  engine.Clear();
  pdf.JPEGQuality = TPDFJPEGQuality::pdfJPEG_100;
  pdf.StartPage(200, 100, 72, 72, 90);
  // The picture line holds a varying text, so it is taken from the log itself and checked by its
  // beginning below.
  EXPECT_EQ(engine.Lines().mid(0, 5),
            (QStringList{engine.Lines()[0], QStringLiteral("Action 4536"), QStringLiteral("I12=5"),
                         QStringLiteral("Page 0 200x100 72/72 90"), QStringLiteral("Action 4535")}));
  EXPECT_TRUE(engine.Lines()[0].startsWith(QStringLiteral("Action 4544")));
  EXPECT_EQ(pdf.PageCount(), 2);
  pdf.EndDoc();
}

TEST_F(PDFExportTest, TwoComponentsShareOneLoad) {
  // The load count runs on through the whole process, so the test compares with the value at its
  // start.
  const int loads = TPDFEngineLibrary::Instance().LoadCount();
  TPDFPrinter other;
  other.LibraryName = RecordingEngine;
  // Needs no Filename: the finished bytes are fetched from MemoryStream instead.
  other.InMemoryMode = true;
  pdf.BeginDoc();
  other.BeginDoc();
  EXPECT_EQ(TPDFEngineLibrary::Instance().LoadCount(), loads + 1);
  EXPECT_EQ(TPDFEngineLibrary::Instance().UseCount(), 2);
  other.StartPage(10, 10, 72, 72, 0);
  other.EndDoc();
  EXPECT_EQ(other.MemoryStream(), QByteArray("%PDF-recorded"));
  // The first component to finish must not unload the engine under the other, whose document is
  // still open.
  EXPECT_EQ(TPDFEngineLibrary::Instance().UseCount(), 1);
  pdf.EndDoc();
  EXPECT_EQ(TPDFEngineLibrary::Instance().UseCount(), 0);
}

// EndDoc after Abort stays silent, so a caller can use one clean-up path. Action 4537, which a
// normal EndDoc sends, must be absent.
TEST_F(PDFExportTest, AbortThenEndDocWritesNothing) {
  pdf.BeginDoc();
  pdf.StartPage(800, 1400, 96, 96, 0);
  pdf.Abort();
  EXPECT_EQ(Refusal([&] { pdf.EndDoc(); }), QString());
  EXPECT_FALSE(engine.Lines().contains(QStringLiteral("Action 4537")));
  EXPECT_FALSE(QFile::exists(pdf.Filename));
  EXPECT_EQ(TPDFEngineLibrary::Instance().UseCount(), 0);
}

// BeginDoc passes the mode on as I8=2 and succeeds; the refusal comes from EndDoc, which still has
// to release the engine and leave no file.
TEST_F(PDFExportTest, AReadModeIsRefusedAfterTheEngineReturns) {
  pdf.PDFReadMode = TPDFReadMode::pdfrRetrieveASCII;
  pdf.BeginDoc();
  EXPECT_TRUE(engine.Lines().contains(QStringLiteral("I8=2")));
  pdf.StartPage(100, 100, 72, 72, 0);
  EXPECT_EQ(Refusal([&] { pdf.EndDoc(); }), QStringLiteral("PDF Import is not supported"));
  EXPECT_FALSE(engine.Lines().contains(QStringLiteral("Action 4537")));
  EXPECT_FALSE(QFile::exists(pdf.Filename));
  EXPECT_EQ(TPDFEngineLibrary::Instance().UseCount(), 0);
}

TEST_F(PDFExportTest, RefusalsRaiseTheirMessagesAndGiveBackTheEngine) {
  TPDFPrinter unnamed;
  EXPECT_EQ(Refusal([&] { unnamed.BeginDoc(); }), QStringLiteral("No filename or InMemoryMode was specified!"));
  EXPECT_EQ(Refusal([&] { pdf.StartPage(1, 1, 72, 72, 0); }),
            QStringLiteral("StartPage is only allowed within StartDoc and EndDoc!"));
  engine.Fail(1);
  EXPECT_EQ(Refusal([&] { pdf.BeginDoc(); }), QStringLiteral("Initialization of PDF Engine failed"));
  // BeginDoc has already given back its use when it throws, so the EndDoc that follows must not
  // count down a second time.
  EXPECT_EQ(TPDFEngineLibrary::Instance().UseCount(), 0);
  pdf.EndDoc();  // the caller's clean-up releases nothing more
  EXPECT_EQ(TPDFEngineLibrary::Instance().UseCount(), 0);
  engine.Fail(2);
  EXPECT_EQ(Refusal([&] { pdf.BeginDoc(); }), QStringLiteral("Error in BeginDoc!"));
  // Here the engine was initialized before the failure, so it must also be finalized.
  EXPECT_EQ(engine.Lines().last(), QStringLiteral("Finalize 42"));
  EXPECT_EQ(TPDFEngineLibrary::Instance().UseCount(), 0);
  engine.Fail(0);
  pdf.BeginDoc();
  EXPECT_EQ(Refusal([&] { pdf.GetCanvas(); }), QStringLiteral("GetCanvas is only allowed within StartPage and EndPage!"));
  pdf.EndDoc();
}

// A file the agent named is kept when the export fails, as every writer keeps it; only the
// e-mail attachment's older file goes, so that no older quote is mailed.
TEST_F(PDFExportTest, AnUnwrittenFileIsAnErrorAndKeepsTheOlderFileUnlessItIsTheAttachment) {
  // The older file is written anew in each round, because the round decides whether it survives.
  for (const bool attachment : {false, true}) {
    SCOPED_TRACE(attachment);
    QFile older(pdf.Filename);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("an earlier quote");
    older.close();
    QStringList errors;
    // Collects the engine's own report, code and text. EndDoc raises a separate message naming the
    // file, and both must arrive.
    pdf.OnError = [&](TCustomPDFExport&, int code, const QString& text) { errors << QStringLiteral("%1 %2").arg(code).arg(text); };
    pdf.RemoveOlderFileOnFailure = attachment;
    // The failure shows at EndDoc; BeginDoc and StartPage still succeed.
    engine.Fail(4);
    pdf.BeginDoc();
    pdf.StartPage(800, 1400, 96, 96, 0);
    EXPECT_EQ(Refusal([&] { pdf.EndDoc(); }), QStringLiteral("The PDF file %1 could not be written.").arg(pdf.Filename));
    EXPECT_EQ(errors, QStringList{QStringLiteral("7 disk full")});
    // No temporary file is left either way.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              attachment ? QStringList() : QStringList{QStringLiteral("quote.pdf")});
    if (!attachment) {
      ASSERT_TRUE(older.open(QIODevice::ReadOnly));
      EXPECT_EQ(older.readAll(), "an earlier quote");
      older.close();
    }
    EXPECT_EQ(TPDFEngineLibrary::Instance().UseCount(), 0);
  }
}

// The export names what keeps the file from being made in the words of a print into a PDF
// file (one routine says it for both), before the engine is started.
TEST_F(PDFExportTest, AFileThatCannotBeMadeThereIsRefusedSayingWhy) {
  const QString missing = temp.file(QStringLiteral("no-such-folder"));
  QDir(temp.path()).mkdir(QStringLiteral("sub"));
  // Opening a FIFO for writing can wait for a reader without end, so the refusal has to come from
  // the kind of file and not from a trial opening.
  ASSERT_EQ(::mkfifo(QFile::encodeName(temp.file(QStringLiteral("pipe.pdf"))).constData(), 0600), 0);
  for (const QString& file : {missing + QStringLiteral("/x.pdf"), temp.file(QStringLiteral("sub")),
                              temp.file(QStringLiteral("pipe.pdf"))}) {
    SCOPED_TRACE(file.toStdString());
    pdf.Filename = file;
    const QString refusal = Refusal([&] { pdf.BeginDoc(); });
    EXPECT_EQ(refusal, PdfOutputFile::Refusal(file));
    EXPECT_TRUE(refusal.contains(file));
    // A clean-up call after a refused BeginDoc must neither throw nor release a use that was not
    // taken.
    pdf.EndDoc();
    EXPECT_EQ(TPDFEngineLibrary::Instance().UseCount(), 0);
  }
  EXPECT_EQ(PdfOutputFile::Refusal(temp.file(QStringLiteral("pipe.pdf"))),
            QStringLiteral("The PDF file %1 could not be written: it is a FIFO (named pipe), not a regular file.")
                .arg(temp.file(QStringLiteral("pipe.pdf"))));
  EXPECT_TRUE(engine.Lines().isEmpty()) << "the engine was never started";
  // The check must not create the missing folder on the way.
  EXPECT_FALSE(QFileInfo::exists(missing));
}

// A module that cannot be loaded and one that loads but does not fit get different messages. Both
// quote the name as given, and neither leaves a use behind.
TEST_F(PDFExportTest, EnginesThatCannotBeUsed) {
  pdf.LibraryName = QStringLiteral("no-such-folder/libpdfeng.so");
  EXPECT_EQ(Refusal([&] { pdf.BeginDoc(); }),
            QStringLiteral("DLL \"no-such-folder/libpdfeng.so\" was not found. PDF Export is not possible."));
  pdf.LibraryName = IncompleteEngine;
  EXPECT_EQ(Refusal([&] { pdf.BeginDoc(); }),
            QStringLiteral("DLL \"%1\" is not compatible. PDF Export is not possible.").arg(IncompleteEngine));
  EXPECT_EQ(TPDFEngineLibrary::Instance().UseCount(), 0);
}

TEST_F(PDFExportTest, RegistryNamesReadTheRegistryStandIn) {
  qputenv("KELVOR_HOME", temp.path().toLocal8Bit());
  QDir().mkpath(temp.path() + QStringLiteral("registry"));
  QFile ini(temp.path() + QStringLiteral("registry/HKEY_LOCAL_MACHINE.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  // The unnamed stream is destroyed at the end of the statement, which flushes its text before the
  // file is closed.
  QTextStream(&ini) << "[Software\\Kelvor\\PDF]\nEngine=" << RecordingEngine << "\n";
  ini.close();
  // The braces choose the hive's ini file, the last part of the path is the value's name and the
  // part between is the section: Engine in [Software\Kelvor\PDF]. The prefix is read without
  // regard to case.
  EXPECT_EQ(TPDFEngineLibrary::ResolveName(QStringLiteral("{HKLM}Software\\Kelvor\\PDF\\Engine")), RecordingEngine);
  // A key written with a backslash before it is the same key, as the window placement has it.
  EXPECT_EQ(TPDFEngineLibrary::ResolveName(QStringLiteral("{hklm}\\Software\\Kelvor\\PDF\\Engine")), RecordingEngine);
  // A name without a prefix in braces comes back unchanged.
  EXPECT_EQ(TPDFEngineLibrary::ResolveName(QStringLiteral("plain.so")), QStringLiteral("plain.so"));
  pdf.LibraryName = QStringLiteral("{hklm}Software\\Kelvor\\PDF\\Engine");
  pdf.BeginDoc();
  pdf.EndDoc();
  // The environment belongs to the whole process, so the variable is removed for the tests that
  // follow.
  qunsetenv("KELVOR_HOME");
}

// Page sizes come out in points, pixels * 72 / resolution: 800 at 96 gives 600 and 1400 gives
// 1050, while 850 x 1100 at 100 gives 612 x 792. Each page keeps its own size.
TEST_F(PDFExportTest, TheProgramsEngineWritesAPdfPerPageSize) {
  pdf.LibraryName = ProgramEngine;
  pdf.Debug = true;
  pdf.DebugFolder = temp.file(QStringLiteral("debug"));
  pdf.BeginDoc();
  pdf.StartPage(800, 1400, 96, 96, 0);
  pdf.GetCanvas().TextOut(100, 100, QStringLiteral("first page"));
  pdf.StartPage(850, 1100, 100, 100, 0);
  pdf.EndDoc();
  QFile file(pdf.Filename);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  EXPECT_TRUE(bytes.contains("/MediaBox [0 0 600.000000 1050.000000]"));
  EXPECT_TRUE(bytes.contains("/MediaBox [0 0 612.000000 792.000000]"));
  // With Debug on, the second page leaves its picture file too, though nothing was drawn on it;
  // the test does not create the folder itself.
  EXPECT_TRUE(QFile::exists(temp.file(QStringLiteral("debug/Page2.pic"))));
}

}  // namespace
