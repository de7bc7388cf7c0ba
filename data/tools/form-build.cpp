// form-build SOURCE DEST: places the forms of SOURCE (data/forms) in DEST, writing each
// form's field and rule files from its readable lists.
#include <QCoreApplication>
#include <cstdio>

#include "FormFileWriter.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: form-build SOURCE DEST\n");
    return 2;
  }
  try {
    formfiles::buildForms(args[1], args[2]);
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
    return 1;
  }
  return 0;
}
