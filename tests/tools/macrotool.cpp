// Loads and runs macro scripts without a window.
//   macrotool dump DIR FILE               one line per command, includes expanded
//   macrotool run DIR FILE [--in FILE]    runs it; prints each Callback and then the data-out list
//   macrotool web URL DIR FILE [--in FILE] [--serve]
//                                         runs it on URL in an offscreen browser (loopback only)
// Exit: 0 done, 1 the script (or the --in file) cannot be loaded, 2 the run was halted,
// stopped by Raise Error or ended by an error box. dump and run name on stderr each Include of
// a file that does not exist (it loads nothing; the exit status is unchanged); run and web name
// there each data file a step passed over as unreadable (the step goes on as without a file).
#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

#include "foundation/Exception.h"
#include "ToolInteraction.h"
#include "foundation/Interaction.h"
#include "foundation/NameValueLines.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "MacroWebRun.h"
#include "tests/support/LoopbackGuard.h"
#include "web/browser/BrowserSupport.h"
#include "web/macro/Macro.h"
#include "web/macro/MacroScriptLoader.h"
#include "web/webmacro/WebMacro.h"
#include "xml/text/XmlException.h"

namespace {

void out(const QString& text) { std::printf("%s\n", text.toLocal8Bit().constData()); }
void err(const QString& text) { std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData()); }


QString messageOf(const std::exception& e) {
  if (const auto* own = dynamic_cast<const Exception*>(&e)) return own->Message();
  if (const auto* xml = dynamic_cast<const xml::XmlException*>(&e)) return QString::fromStdU16String(xml->Message());
  return QString::fromLocal8Bit(e.what());
}

int usage() {
  err(QStringLiteral("usage: macrotool dump DIR FILE | macrotool run DIR FILE [--in FILE] | "
                    "macrotool web URL DIR FILE [--in FILE] [--serve]"));
  return 1;
}

// Loads the script for a run; false (with the message written) when it cannot be. An
// Include of a file that does not exist loads nothing and is named on stderr.
bool load(TMacro& macro, const QString& folder, const QString& file) {
  macro.SetScriptsFolder(folder);
  macro.SetScriptFileName(file);
  try {
    macro.Reload(true);
  } catch (const std::exception& e) {
    err(messageOf(e));
    return false;
  }
  const TMacroScriptLoader::TScriptFile& script = macro.ScriptFile();
  if (script.Kind == TMacroScriptLoader::TScriptFile::NotFound) {
    err(QStringLiteral("The script \"%1\" was not found in %2").arg(file, folder) +
        (script.Reason.isEmpty() ? QString() : QStringLiteral(": ") + script.Reason) + QLatin1Char('.'));
    return false;
  }
  for (const QString& line : macro.IncludesNotFound()) err(line);
  return true;
}

int dump(const QString& folder, const QString& file) {
  TWebMacro macro;
  if (!load(macro, folder, file)) return 1;
  for (int i = 0; i < macro.CommandCount(); ++i) {
    const TMacroCommand& command = *macro.Command(i);
    out(QStringList{QString::number(i + 1), QString::number(command.CommandType),
                    QString::number(command.GetCommandCode()),
                    command.Enabled ? QStringLiteral("enabled") : QStringLiteral("disabled"), command.GetTypeName(),
                    command.GetDescription()}
            .join(QLatin1Char('\t')));
  }
  return 0;
}

int run(const QString& folder, const QString& file, const QString& inFile) {
  TToolInteraction interaction;
  SetInteraction(&interaction);
  QStringList dataIn, dataOut;
  if (!inFile.isEmpty() && !TNameValueLines(dataIn).LoadFromFile(platform::resolveCaseInsensitive(inFile))) {
    const QString why = platform::notRegularFileReason(platform::resolveCaseInsensitive(inFile));
    err(QStringLiteral("The data-in file %1 cannot be read.").arg(inFile) + (why.isEmpty() ? QString() : QStringLiteral("  ") + why));
    return 1;
  }
  TMacro macro;
  macro.DataIn = &dataIn;
  macro.DataOut = &dataOut;
  macro.OnCallback = [](TMacro&, const QString& identifier, QStringList*, QStringList*) {
    out(QStringLiteral("Callback: ") + identifier);
  };
  if (!load(macro, folder, file)) return 1;
  try {
    macro.Run();
  } catch (const std::exception& e) {
    err(messageOf(e));
    return 1;
  }
  for (const QString& line : macro.FilesNotRead()) err(line);
  for (const QString& line : dataOut) out(line);
  SetInteraction(nullptr);
  return macro.Halted() || macro.StopReason() != msrNone || interaction.errorShown ? 2 : 0;
}

}  // namespace

// The web command: the browser suite starts before the application object, its network
// sealed onto loopback.
int web(int argc, char* argv[]) {
  LoopbackGuard::StartSealedBrowserSuite();
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QStringList args = app.arguments().mid(2);
  const bool serve = args.removeAll(QStringLiteral("--serve")) > 0;
  QString inFile;
  const qsizetype in = args.indexOf(QStringLiteral("--in"));
  if (in >= 0 && in + 1 < args.size()) {
    inFile = args[in + 1];
    args.remove(in, 2);
  }
  if (args.size() != 3) return usage();
  return RunWebScript(args[0], args[1], args[2], inFile, serve);
}

int main(int argc, char* argv[]) {
  if (argc > 1 && QByteArray(argv[1]) == "web") return web(argc, argv);
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() == 3 && args[0] == QLatin1String("dump")) return dump(args[1], args[2]);
  if (args.size() == 3 && args[0] == QLatin1String("run")) return run(args[1], args[2], QString());
  if (args.size() == 5 && args[0] == QLatin1String("run") && args[3] == QLatin1String("--in"))
    return run(args[1], args[2], args[4]);
  return usage();
}
