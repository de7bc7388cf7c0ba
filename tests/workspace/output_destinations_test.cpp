// Every writer of the program's output files at odd destinations: the PDF export, a print
// job into a PDF file, the form's field exchange file (and the saved form data, written by
// the same routine) and the word-processor document. A link is followed and the file it
// points to replaced, the link staying a link and the temporary file made beside the
// target; a link to nothing, a missing folder, a folder, a FIFO and a socket are refused,
// naming the file, and left exactly as they were.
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

}  // namespace
