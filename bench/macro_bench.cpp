// A 200-command macro script without web commands (Set, Adjust, If, While and %NAME%
// substitutions), from Start to OnStop with a new macro each time, so the run's readings
// of the script file are included (the parse when it starts, the reading again when it
// stops). Goal: median under 5 ms.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "web/macro/Macro.h"

namespace {

QString element(const QString& name, const QString& value) {
  return QStringLiteral("<%1>%2</%1>").arg(name, value);
}

QString command(int code, const QStringList& elements) {
  return QStringLiteral("<Command>") + element(QStringLiteral("CommandType"), QString::number(code)) +
         element(QStringLiteral("ObjectType"), QString::number(code)) + elements.join(QString()) +
         QStringLiteral("</Command>\n");
}

QString set(const QString& name, const QString& value, const QString& flag = QString()) {
  QStringList e{element(QStringLiteral("VarName"), name), element(QStringLiteral("VarValue"), value)};
  if (!flag.isEmpty()) e << element(flag, QStringLiteral("Yes"));
  return command(209, e);
}

QString block(int code, const QString& a, int expression, const QString& b) {
  return command(code, {element(QStringLiteral("A"), a), element(QStringLiteral("B"), b),
                        element(QStringLiteral("Expression"), QString::number(expression))});
}

// 20 groups of 10 commands: a Set with substitutions, an If block of three, and a While
// of four that goes round three times.
QString script() {
  QString commands;
  for (int g = 0; g < 20; ++g) {
    const QString n = QString::number(g);
    commands += set(QStringLiteral("NAME") + n, QStringLiteral("%PREFIX% group %INDEX%") + n);
    commands += set(QStringLiteral("AMOUNT") + n, QStringLiteral("$1,2%INDEX%4.5") + n, QStringLiteral("Numeric"));
    commands += block(205, QStringLiteral("PREFIX"), 0, QStringLiteral("Agency"));
    commands += set(QStringLiteral("SEEN") + n, QStringLiteral("%NAME") + n + QStringLiteral("%"));
    commands += command(206, {});
    commands += set(QStringLiteral("I") + n, QStringLiteral("0"));
    commands += block(207, QStringLiteral("I") + n, 2, QStringLiteral("3"));
    commands += command(210, {element(QStringLiteral("VarName"), QStringLiteral("I") + n),
                              element(QStringLiteral("VarValue"), QStringLiteral("1"))});
    commands += command(210, {element(QStringLiteral("VarName"), QStringLiteral("TOTAL")),
                              element(QStringLiteral("VarValue"), QStringLiteral("%AMOUNT") + n + QStringLiteral("%"))});
    commands += command(208, {});
  }
  return QStringLiteral("<?xml version=\"1.0\"?>\n<Macro>\n<Commands>\n") + commands +
         QStringLiteral("</Commands>\n</Macro>\n");
}

void BM_MacroRun(benchmark::State& state) {
  QTemporaryDir folder;
  QFile file(folder.filePath(QStringLiteral("bench.xml")));
  if (!file.open(QIODevice::WriteOnly)) {
    state.SkipWithError("cannot write the script");
    return;
  }
  file.write(script().toUtf8());
  file.close();
  QStringList dataIn{QStringLiteral("PREFIX=Agency"), QStringLiteral("INDEX=7")};
  QStringList dataOut;
  for (auto _ : state) {
    // A new macro each time, as the macro window makes one per run: the file is parsed
    // when the run starts; Stop's reading finds it unchanged.
    TMacro macro;
    macro.DataIn = &dataIn;
    macro.DataOut = &dataOut;
    macro.SetScriptsFolder(folder.path());
    macro.SetScriptFileName(QStringLiteral("bench.xml"));
    bool stopped = false;
    macro.OnStop = [&](TMacro&) { stopped = true; };
    dataOut = QStringList{QStringLiteral("TOTAL=0")};
    macro.Start();
    if (!stopped || macro.CommandCount() != 200) state.SkipWithError("the script did not run to its end");
  }
}
BENCHMARK(BM_MacroRun)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
