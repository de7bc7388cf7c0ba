#pragma once
// The widget tests need one QApplication for the whole test program; whichever test comes
// first makes it, and it lives until the program ends.
#include <QApplication>

namespace kit_test {

inline bool ensureGuiApplication() {
  if (!QCoreApplication::instance()) {
    static int argc = 1;
    static char name[] = "controls_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace kit_test

// Fails the test when another test already made an application without widgets.
#define KIT_REQUIRE_WIDGETS() \
  ASSERT_TRUE(kit_test::ensureGuiApplication()) << "another test made an application without widgets"
