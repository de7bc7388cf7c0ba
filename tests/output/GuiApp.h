#pragma once
// Painting and fonts need one application object for the test program; the first test
// that draws makes it and it lives until the program ends.
#include <QGuiApplication>

inline void EnsureGuiApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "output_tests";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}
