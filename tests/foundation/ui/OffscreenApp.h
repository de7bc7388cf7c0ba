#pragma once
// One QApplication for the widget tests of this program, made on first use and kept for
// the life of the process.
#include <QApplication>

inline QApplication& offscreenApp() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
  static int argc = 1;
  static char name[] = "foundation_ui_tests";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return *new QApplication(argc, argv);
}
