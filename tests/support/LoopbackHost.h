#pragma once
// The names of this machine's loopback, the only hosts the tests may reach.
#include <QString>

inline bool IsLoopbackHost(const QString& host) {
  return host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") || host == QLatin1String("::1") ||
         host == QLatin1String("[::1]");
}
