#pragma once
// Work done by a user without the test's own rights: in a child process that, when the
// tests run as root, becomes "nobody" (root passes every permission check). Folders the
// work needs must let others in. Where root cannot become another user the answer is
// "(cannot become another user)", which meets no test's expectation: the test fails.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <functional>

inline QString AsAnotherUser(const std::function<QString()>& work) {
  int out[2];
  if (pipe(out) != 0) return QStringLiteral("(no pipe)");
  const pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    QByteArray answer;
    if (geteuid() != 0 || (setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0)) {
      try {
        answer = work().toUtf8();
      } catch (...) {
        answer = "(the work raised)";
      }
    } else {
      answer = "(cannot become another user)";
    }
    (void)!write(out[1], answer.constData(), size_t(answer.size()));
    _exit(0);
  }
  close(out[1]);
  QByteArray answer;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, n);
  close(out[0]);
  if (pid > 0) waitpid(pid, nullptr, 0);
  return QString::fromUtf8(answer);
}
