#include <gtest/gtest.h>

#include "platform/RegistryStandIn.h"

using namespace platform;

// Every root has its file in <home>/registry/, named after the root.
TEST(RegistryStandIn, EveryRootHasItsFileUnderTheHomeFolder) {
  qputenv("KELVOR_HOME", "/tmp/kh");
  const std::pair<RegistryRoot, const char*> roots[] = {
      {RegistryRoot::prCurrentUser, "HKEY_CURRENT_USER"},   {RegistryRoot::prLocalMachine, "HKEY_LOCAL_MACHINE"},
      {RegistryRoot::prCurrentConfig, "HKEY_CURRENT_CONFIG"}, {RegistryRoot::prClassesRoot, "HKEY_CLASSES_ROOT"},
      {RegistryRoot::prUsers, "HKEY_USERS"},                {RegistryRoot::prDynData, "HKEY_DYN_DATA"}};
  for (const auto& [root, name] : roots) {
    EXPECT_EQ(registryRootName(root), QString::fromLatin1(name));
    EXPECT_EQ(registryFile(root), QStringLiteral("/tmp/kh/registry/%1.ini").arg(QString::fromLatin1(name)));
  }
  qunsetenv("KELVOR_HOME");
}

// However a key is written, with backslashes at its ends or without, its values lie in one section.
TEST(RegistryStandIn, AKeyIsOneSectionHoweverItsEndsAreWritten) {
  for (const char* key : {"Software\\Kelvor\\PDF", "\\Software\\Kelvor\\PDF", "Software\\Kelvor\\PDF\\",
                          "\\\\Software\\Kelvor\\PDF\\\\"})
    EXPECT_EQ(registrySection(QString::fromLatin1(key)), QStringLiteral("Software\\Kelvor\\PDF")) << key;
  EXPECT_EQ(registrySection(QString()), QString());
  EXPECT_EQ(registrySection(QStringLiteral("\\")), QString());
}
