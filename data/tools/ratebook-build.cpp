// Builds the installed rate book: reads every CSV table of a folder and writes its DBF
// table and index into the output folder with the program's own xBase engine.
//
//   ratebook-build <folder of CSV files> <output folder>
//
// Any malformed file stops the build: the message names the file and line, and the exit
// code is not 0.
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include "RateBookSource.h"
#include "RateBookWriter.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream err(stderr);
  const QStringList args = app.arguments();
  if (args.size() != 3) {
    err << "usage: ratebook-build <folder of CSV tables> <output folder>\n";
    return 2;
  }
  try {
    const QList<ratebook::TableSource> tables = ratebook::readRateBookSources(args[1]);
    ratebook::writeRateBook(tables, args[2]);
    QTextStream(stdout) << "ratebook-build: " << tables.size() << " tables written to "
                        << QDir(args[2]).absolutePath() << "\n";
    return 0;
  } catch (const Exception& e) {
    err << "ratebook-build: " << e.Message() << "\n";
    return 1;
  }
}
