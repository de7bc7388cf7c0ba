// Every writer of the program's output files at odd destinations: the PDF export, a print
// job into a PDF file, the form's field exchange file (and the saved form data, written by
// the same routine) and the word-processor document. A link is followed and the file it
// points to replaced, the link staying a link and the temporary file made beside the
// target; a link to nothing, a missing folder, a folder, a FIFO and a socket are refused,
// naming the file, and left exactly as they were.
//
// And the read side: every reader of the program's files (INI files and datainfo.ini,
// tables and their indexes, form files and pictures, name-value files, XML documents,
// word-processor documents, copies, the header check, lock and journal files, the PDF
// engine module) reads through a link to a regular file, and refuses a FIFO, a folder and
// a link to nothing at once, naming the file, leaving it as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <quazip/quazipfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "../controls/WidgetTestApp.h"
#include "FileBytes.h"
#include "QStringPrinter.h"
#include "foundation/Exception.h"
#include "output/forms/FormFileError.h"
#include "output/forms/FormTextFile.h"
#include "output/pdf/CustomPDFExport.h"
#include "output/print/Printer.h"
#include "output/wordproc/DocxFormFields.h"
#include "output/wordproc/WordDocument.h"
#include "controls/FileUtil.h"
#include "foundation/DbfHeaderRepair.h"
#include "foundation/FileUtils.h"
#include "foundation/NameValueLines.h"
#include "output/forms/FieldItems.h"
#include "output/forms/FormArtwork.h"
#include "output/forms/LogicItems.h"
#include "output/pdf/PDFEngineLibrary.h"
#include "platform/IniFile.h"
#include "platform/XBaseConnection.h"
#include "platform/XBaseTable.h"
#include "rating/DataInfoNumbers.h"
#include "rating/FileLock.h"
#include "web/xmldoc/TvkXMLDocument.h"

namespace {

const QString ProgramFolder = QStringLiteral(KELVOR_BINARY_DIR "/program/");

QByteArray documentPart(const QString& file) {
  QuaZipFile part(file, QStringLiteral("word/document.xml"), QuaZip::csSensitive);
  return part.open(QIODevice::ReadOnly) ? part.readAll() : QByteArray();
}

// A writer: what an earlier file of its kind holds, how it is made ready on a file of that
// kind (the word-processor document reads its copy first), and whether bytes are its output.
struct Writer {
  const char* Name;
  QByteArray Earlier;
  // Returns the write, which returns the refusal's message, empty when written.
  std::function<std::function<QString()>(const QString& path)> Open;
  std::function<bool(const QString& path)> Wrote;
};

std::vector<Writer> Writers() {
  const auto simple = [](std::function<void(const QString&)> write) {
    return [write](const QString& path) -> std::function<QString()> {
      return [write, path] {
        try {
          write(path);
        } catch (const Exception& e) {
          return e.Message();
        }
        return QString();
      };
    };
  };
  const auto isPdf = [](const QString& path) { return readBytes(path).startsWith("%PDF-"); };
  return {
      {"the PDF export", "an earlier quote",
       simple([](const QString& path) {
         TPDFPrinter pdf;
         pdf.LibraryName = ProgramFolder + QStringLiteral("libpdfeng200a.so");
         pdf.Filename = path;
         try {
           pdf.BeginDoc();
           pdf.StartPage(200, 200, 72, 72, 0);
           pdf.GetCanvas().TextOut(10, 10, QStringLiteral("Pier Cafe"));
           pdf.EndPage();
         } catch (...) {
           pdf.EndDoc();  // the caller's clean-up, as the main window's
           throw;
         }
         pdf.EndDoc();
       }),
       isPdf},
      {"a print job into a PDF file", "an earlier quote",
       simple([](const QString& path) {
         TPrinter& printer = Printer();
         printer.SetOutputFileName(path);
         try {
           printer.BeginDoc();
           printer.Canvas().TextOut(10, 10, QStringLiteral("Pier Cafe"));
           printer.EndDoc();
         } catch (...) {
           if (printer.Printing()) printer.Abort();
           printer.SetOutputFileName(QString());
           throw;
         }
         printer.SetOutputFileName(QString());
       }),
       isPdf},
      {"the field exchange file and saved form data", "G8=Earlier\n",
       simple([](const QString& path) { SaveTextLines(path, {QStringLiteral("G8=Pier Cafe")}); }),
       [](const QString& path) { return readBytes(path) == "G8=Pier Cafe\n"; }},
      {"the word-processor document", readBytes(ProgramFolder + QStringLiteral("docs/MAApp07.DOCX")),
       [](const QString& path) -> std::function<QString()> {
         auto document = std::make_shared<TWordDocument>(path);
         const QStringList names = DocxFormFieldNames(documentPart(path));
         if (!names.isEmpty()) document->SetFormField(names.first(), QStringLiteral("Pier Cafe"));
         return [document] {
           try {
             document->Save();
           } catch (const EDocxError& e) {
             return e.Message();
           }
           return QString();
         };
       },
       [](const QString& path) { return documentPart(path).contains("Pier Cafe"); }},
  };
}

// Everything under a folder: each entry's kind, a link's target and a file's bytes.
QStringList Listing(const QString& folder) {
  QStringList out;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info(path);
    QString entry = QDir(folder).relativeFilePath(path);
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    if (S_ISLNK(st.st_mode)) entry += QStringLiteral(" -> ") + QFile::symLinkTarget(path);
    else if (S_ISDIR(st.st_mode)) entry += QStringLiteral("/");
    else if (S_ISFIFO(st.st_mode)) entry += QStringLiteral(" (FIFO)");
    else if (S_ISSOCK(st.st_mode)) entry += QStringLiteral(" (socket)");
    else entry += QStringLiteral(": ") + QString::fromLatin1(readBytes(path).toHex().left(64));
    out << entry;
  }
  out.sort();
  return out;
}

void MakeSocket(const QString& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
  std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);  // the socket file stays
}

// A destination, laid out in an empty folder under the name "out" (or "missing/out"); an
// earlier file of the writer's kind is "earlier" wherever a case needs one. Links are
// relative, as an agent makes them.
struct Destination {
  const char* Name;
  bool Written;  // else refused
  QString Target;  // where the new file lands, relative to the folder, when written
  std::function<void(const QString& folder, const QByteArray& earlier)> Lay;
  QString Path = QStringLiteral("out");
};

std::vector<Destination> Destinations() {
  return {
      {"a regular file", true, QStringLiteral("out"),
       [](const QString& f, const QByteArray& earlier) { writeBytes(f + QStringLiteral("out"), earlier); }},
      {"a link to a file in another folder", true, QStringLiteral("other/earlier"),
       [](const QString& f, const QByteArray& earlier) {
         writeBytes(f + QStringLiteral("other/earlier"), earlier);
         ASSERT_TRUE(QFile::link(QStringLiteral("other/earlier"), f + QStringLiteral("out")));
       }},
      {"a link to a link to a file", true, QStringLiteral("earlier"),
       [](const QString& f, const QByteArray& earlier) {
         writeBytes(f + QStringLiteral("earlier"), earlier);
         ASSERT_TRUE(QFile::link(QStringLiteral("earlier"), f + QStringLiteral("middle")));
         ASSERT_TRUE(QFile::link(QStringLiteral("middle"), f + QStringLiteral("out")));
       }},
      {"a link to nothing", false, {},
       [](const QString& f, const QByteArray&) {
         ASSERT_TRUE(QFile::link(QStringLiteral("absent"), f + QStringLiteral("out")));
       }},
      {"a link into a missing folder", false, {},
       [](const QString& f, const QByteArray&) {
         ASSERT_TRUE(QFile::link(f + QStringLiteral("nowhere/dir/x"), f + QStringLiteral("out")));
       }},
      {"a FIFO", false, {},
       [](const QString& f, const QByteArray&) {
         ASSERT_EQ(::mkfifo(QFile::encodeName(f + QStringLiteral("out")).constData(), 0644), 0);
       }},
      {"a folder", false, {}, [](const QString& f, const QByteArray&) { ASSERT_TRUE(QDir(f).mkdir(QStringLiteral("out"))); }},
      {"a socket", false, {}, [](const QString& f, const QByteArray&) { MakeSocket(f + QStringLiteral("out")); }},
      {"a missing folder", false, {},
       [](const QString& f, const QByteArray&) { ASSERT_TRUE(QDir(f + QStringLiteral("missing")).removeRecursively()); },
       QStringLiteral("missing/out")},
  };
}

class OutputDestinations : public ::testing::Test, WithWidgetTestApp {};

// The listing with the bytes of one file left out.
QStringList WithoutBytesOf(QStringList listing, const QString& file) {
  const QString prefix = file + QStringLiteral(": ");
  for (QString& entry : listing)
    if (entry.startsWith(prefix)) entry = prefix;
  return listing;
}

TEST_F(OutputDestinations, LinksAreFollowedAndEverythingElseIsRefusedAndLeftAsItWas) {
  for (const Writer& writer : Writers()) {
    for (const Destination& destination : Destinations()) {
      SCOPED_TRACE(std::string(writer.Name) + " into " + destination.Name);
      QTemporaryDir temp;
      const QString folder = temp.path() + QStringLiteral("/");
      const QString out = folder + destination.Path;
      // The writer is made ready on a file of its kind, which then makes way for the case.
      writeBytes(out, writer.Earlier);
      const std::function<QString()> write = writer.Open(out);
      ASSERT_TRUE(QFile::remove(out));
      destination.Lay(folder, writer.Earlier);
      const QStringList before = Listing(folder);

      const QString refusal = write();
      if (destination.Written) {
        EXPECT_EQ(refusal, QString());
        EXPECT_TRUE(writer.Wrote(folder + destination.Target));
        // The same entries, links unchanged and no temporary file left; only the target's
        // bytes are new.
        EXPECT_EQ(WithoutBytesOf(Listing(folder), destination.Target), WithoutBytesOf(before, destination.Target));
      } else {
        EXPECT_TRUE(refusal.contains(out)) << refusal.toStdString();
        EXPECT_EQ(Listing(folder), before);
      }
    }
  }
}

// A reader of one of the program's files: the name it reads in a folder, a regular file of
// its kind, and the read, which returns the refusal's message (empty when it read) and says
// whether the file's contents arrived.
struct Reader {
  const char* Name;
  QString File;
  QByteArray Bytes;
  std::function<QString(const QString& folder, bool& read)> Read;
  QStringList Makes = {};  // files of its own it makes beside the one it reads
  QStringList Beside = {};  // files of the program folder it needs beside it, laid as they are
  // A file of the program's own (a lock, a journal): a link is refused whatever it leads to.
  bool Own = false;
};

// Runs a read that refuses by raising one of the program's exceptions.
QString Refusal(const std::function<void()>& read) {
  try {
    read();
  } catch (const Exception& e) {
    return e.Message();
  }
  return QString();
}

std::vector<Reader> Readers() {
  const QString data = ProgramFolder + QStringLiteral("Data/");
  const QString forms = ProgramFolder + QStringLiteral("ACORD/");
  return {
      {"an INI file", QStringLiteral("TVKWC.ini"), "[General]\r\nKey=Value\r\n",
       [](const QString& folder, bool& read) {
         const platform::IniFile ini(folder + QStringLiteral("TVKWC.ini"));
         read = ini.ReadString(QStringLiteral("General"), QStringLiteral("Key"), QString()) == QStringLiteral("Value");
         return ini.LastStatus() == platform::IniFile::Status::Ok ? QString() : ini.ErrorString();
       }},
      {"the quote folder's datainfo.ini", QStringLiteral("datainfo.ini"), "[General]\r\nLastQuoteID=41\r\n",
       [](const QString& folder, bool& read) {
         return Refusal([&] { read = TDataInfoNumbers(folder).NextQuoteID() == 42; });
       },
       {QStringLiteral("datainfo.lck")}},
      {"a table", QStringLiteral("T.DBF"), readBytes(data + QStringLiteral("WCBROKER.DBF")),
       [](const QString& folder, bool& read) {
         xbase::Connection db;
         const auto table = db.open(folder + QStringLiteral("T.DBF"));
         read = table && table->recCount() > 0;
         return table ? QString() : db.errorMessage();
       }},
      {"a table's index", QStringLiteral("T.mdx"), readBytes(data + QStringLiteral("WCBROKER.mdx")),
       [](const QString& folder, bool& read) {
         xbase::Connection db;
         const auto table = db.open(folder + QStringLiteral("T.DBF"));
         if (!table) return db.errorMessage();
         read = table->tag(QStringLiteral("ID")) != nullptr;
         return table->indexProblem();
       },
       {}, {QStringLiteral("T.DBF")}},
      {"the header check of Pack and Reindex Data", QStringLiteral("T.DBF"), readBytes(data + QStringLiteral("WCBROKER.DBF")),
       [](const QString& folder, bool& read) {
         return Refusal([&] { read = !CheckDbfHeader(folder + QStringLiteral("T.DBF")); });
       }},
      {"a form text file", QStringLiteral("form.crd"), "G8=Pier Cafe\r\n",
       [](const QString& folder, bool& read) {
         return Refusal([&] { read = LoadTextLines(folder + QStringLiteral("form.crd")).size() == 1; });
       }},
      {"a form's field file", QStringLiteral("acord130.crf"), readBytes(forms + QStringLiteral("acord130.crf")),
       [](const QString& folder, bool& read) {
         TFieldItems items(QStringLiteral("acord130"));
         return Refusal([&] {
           items.LoadFromFile(folder);
           read = items.Count() > 0;
         });
       }},
      {"a form's logic file", QStringLiteral("acord130.lgc"), readBytes(forms + QStringLiteral("acord130.lgc")),
       [](const QString& folder, bool& read) {
         TLogicItems items(QStringLiteral("acord130"));
         return Refusal([&] {
           items.LoadFromFile(folder);
           read = items.Count() > 0;
         });
       }},
      {"a form's picture", QStringLiteral("mark.png"), readBytes(forms + QStringLiteral("kelvor_mark.png")),
       [](const QString& folder, bool& read) {
         return Refusal([&] {
           const TAcordFormImage image(TFormRect{0, 0, 10, 10}, folder + QStringLiteral("mark.png"));
           read = !image.Picture.isNull();
         });
       }},
      {"a name-value file", QStringLiteral("values.txt"), "Company=Pier Cafe\r\n",
       [](const QString& folder, bool& read) {
         QStringList lines;
         QString why;
         read = TNameValueLines(lines).LoadFromFile(folder + QStringLiteral("values.txt"), &why) &&
                lines == QStringList{QStringLiteral("Company=Pier Cafe")};
         return why;
       }},
      {"an XML document (scripts, translations)", QStringLiteral("MA_WCRIB.xml"),
       readBytes(data + QStringLiteral("Scripts/MA_WCRIB.xml")),
       [](const QString& folder, bool& read) {
         TtvkXMLDocument document;
         return Refusal([&] {
           document.Load(folder + QStringLiteral("MA_WCRIB.xml"));
           read = document.GetRoot()->DomNode() != nullptr;
         });
       }},
      {"a word-processor document", QStringLiteral("MAApp07.DOCX"), readBytes(ProgramFolder + QStringLiteral("docs/MAApp07.DOCX")),
       [](const QString& folder, bool& read) {
         try {
           TWordDocument document(folder + QStringLiteral("MAApp07.DOCX"));
           read = true;
         } catch (const EDocxError& e) {
           return e.Message();
         }
         return QString();
       }},
      {"a file copy", QStringLiteral("About.ini"), "[Detail]\r\n",
       [](const QString& folder, bool& read) {
         QTemporaryDir elsewhere;
         const QString copy = elsewhere.path() + QStringLiteral("/About.ini");
         QString why;
         read = CopyFileTo(folder + QStringLiteral("About.ini"), copy, &why) && readBytes(copy) == "[Detail]\r\n";
         return why;
       }},
      {"a file copy of the maintenance tools", QStringLiteral("About.ini"), "[Detail]\r\n",
       [](const QString& folder, bool& read) {
         QTemporaryDir elsewhere;
         const QString copy = elsewhere.path() + QStringLiteral("/About.ini");
         return Refusal([&] {
           kit::CopyFile(folder + QStringLiteral("About.ini"), copy);
           read = readBytes(copy) == "[Detail]\r\n";
         });
       }},
      {"a lock or journal file", QStringLiteral("qsave4.jnl"), "",
       [](const QString& folder, bool& read) {
         return Refusal([&] { read = TFileLock(folder + QStringLiteral("qsave4.jnl")).Locked(); });
       },
       {},
       {},
       true},
      {"the PDF engine module", QStringLiteral("libpdfeng.so"), readBytes(ProgramFolder + QStringLiteral("libpdfeng200a.so")),
       [](const QString& folder, bool& read) {
         return Refusal([&] {
           read = TPDFEngineLibrary::Instance().Acquire(folder + QStringLiteral("libpdfeng.so")).Initialize != nullptr;
           TPDFEngineLibrary::Instance().Release();
         });
       }},
  };
}

// The kinds of thing under a read file's name, laid in an empty folder.
struct Source {
  const char* Name;
  bool Read;  // else refused
  std::function<void(const QString& folder, const QString& file, const QByteArray& bytes)> Lay;
  QString Said = {};  // what a refusal says lies there
};

std::vector<Source> Sources() {
  return {
      {"a link to a regular file", true,
       [](const QString& f, const QString& file, const QByteArray& bytes) {
         writeBytes(f + QStringLiteral("other/") + file, bytes);
         ASSERT_TRUE(QFile::link(QStringLiteral("other/") + file, f + file));
       }},
      {"a FIFO", false,
       [](const QString& f, const QString& file, const QByteArray&) {
         ASSERT_EQ(::mkfifo(QFile::encodeName(f + file).constData(), 0644), 0);
       },
       QStringLiteral("it is a FIFO (named pipe), not a regular file")},
      {"a folder", false, [](const QString& f, const QString& file, const QByteArray&) { ASSERT_TRUE(QDir(f).mkdir(file)); },
       QStringLiteral("it is a folder, not a regular file")},
      {"a link to nothing", false,
       [](const QString& f, const QString& file, const QByteArray&) {
         ASSERT_TRUE(QFile::link(QStringLiteral("absent"), f + file));
       },
       QStringLiteral(", which does not exist")},
  };
}

// The listing without the files a reader makes of its own.
QStringList Without(QStringList listing, const QStringList& made) {
  listing.removeIf([&](const QString& entry) {
    for (const QString& name : made)
      if (entry.startsWith(name)) return true;
    return false;
  });
  return listing;
}

TEST_F(OutputDestinations, EveryReaderTakesOnlyARegularFileAndRefusesTheRestNamingIt) {
  const QString data = ProgramFolder + QStringLiteral("Data/");
  for (const Reader& reader : Readers()) {
    ASSERT_FALSE(reader.File.isEmpty());
    for (const Source& source : Sources()) {
      SCOPED_TRACE(std::string(reader.Name) + " from " + source.Name);
      QTemporaryDir temp;
      const QString folder = temp.path() + QStringLiteral("/");
      for (const QString& beside : reader.Beside) writeBytes(folder + beside, readBytes(data + QStringLiteral("WCBROKER.DBF")));
      source.Lay(folder, reader.File, reader.Bytes);
      const QStringList before = Listing(folder);

      bool read = false;
      const QString refusal = reader.Read(folder, read);
      const bool link = QFileInfo(folder + reader.File).isSymLink();
      if (reader.Own && link) {
        EXPECT_FALSE(read);
        EXPECT_TRUE(refusal.contains(folder + reader.File + QStringLiteral(" cannot be used: it is a symbolic link to ")))
            << refusal.toStdString();
        EXPECT_EQ(Listing(folder), before);
      } else if (source.Read) {
        EXPECT_EQ(refusal, QString());
        EXPECT_TRUE(read);
      } else {
        EXPECT_FALSE(read);
        EXPECT_TRUE(refusal.contains(folder + reader.File)) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(source.Said)) << refusal.toStdString();
        EXPECT_EQ(Without(Listing(folder), reader.Makes), before);
      }
    }
  }
}

}  // namespace
