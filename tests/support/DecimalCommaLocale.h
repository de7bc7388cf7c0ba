#pragma once
// A process whose C locale writes and reads numbers with a decimal comma, as every Qt
// application's is on a German desktop (the application object calls setlocale(LC_ALL, "")).
// The locale is made at test time from the system's locale sources (localedef, of the
// "locales" package) in a temporary folder reached through LOCPATH, once per process, so
// that no test depends on the locales the machine happens to have compiled; a test that
// cannot make it fails. Standard library and POSIX only: the XML library's tests use it.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

extern char** environ;

namespace decimal_comma {

inline constexpr const char* kLocaleName = "de_DE.UTF-8";

// The folder the locale was made in (for LOCPATH), removed when the process that made it
// ends (not by a forked child's exit).
class MadeLocale {
 public:
  static const MadeLocale& Get() {
    static const MadeLocale made;
    return made;
  }
  const std::string& folder() const { return folder_; }
  // Empty when the locale was made; else what went wrong.
  const std::string& problem() const { return problem_; }

  ~MadeLocale() {
    std::error_code ignored;
    if (!folder_.empty() && getpid() == maker_) std::filesystem::remove_all(folder_, ignored);
  }

 private:
  MadeLocale() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "kelvor-locale-XXXXXX").string();
    if (error || !mkdtemp(pattern.data())) {
      problem_ = "no temporary folder for the locale could be made";
      return;
    }
    folder_ = pattern;
    const std::string target = folder_ + "/" + kLocaleName;
    const char* arguments[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", target.c_str(), nullptr};
    pid_t pid = 0;
    int status = 0;
    if (posix_spawnp(&pid, "localedef", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0 ||
        waitpid(pid, &status, 0) != pid) {
      problem_ = "localedef could not be run (it comes with libc-bin; the locale sources with \"locales\")";
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      problem_ = "localedef -i de_DE -f UTF-8 " + target + " failed (exit status " + std::to_string(status) +
                 "): are the \"locales\" package's sources in /usr/share/i18n?";
    }
  }

  pid_t maker_ = getpid();
  std::string folder_;
  std::string problem_;
};

// While it lives, the process's C locale is the made decimal-comma locale, and LOCPATH,
// LC_ALL and LANG name it (for an application object made meanwhile, which sets the
// locale from them); afterwards the "C" locale and the environment as they were.
class InDecimalCommaLocale {
 public:
  InDecimalCommaLocale() {
    const MadeLocale& made = MadeLocale::Get();
    problem_ = made.problem();
    if (!problem_.empty()) return;
    for (int i = 0; i < 3; ++i)
      if (const char* value = std::getenv(kVariables[i])) saved_[i] = value;
    setenv("LOCPATH", made.folder().c_str(), 1);
    setenv("LC_ALL", kLocaleName, 1);
    setenv("LANG", kLocaleName, 1);
    if (!std::setlocale(LC_ALL, kLocaleName)) {
      problem_ = std::string("setlocale(LC_ALL, \"") + kLocaleName + "\") refused the locale made in " + made.folder();
    } else if (std::string(std::localeconv()->decimal_point) != ",") {
      problem_ = std::string("the made locale's decimal point is \"") + std::localeconv()->decimal_point + "\"";
    }
  }
  ~InDecimalCommaLocale() {
    std::setlocale(LC_ALL, "C");
    if (!MadeLocale::Get().problem().empty()) return;
    for (int i = 0; i < 3; ++i) {
      if (saved_[i]) setenv(kVariables[i], saved_[i]->c_str(), 1);
      else unsetenv(kVariables[i]);
    }
  }
  InDecimalCommaLocale(const InDecimalCommaLocale&) = delete;
  InDecimalCommaLocale& operator=(const InDecimalCommaLocale&) = delete;

  // Empty when the locale is in use; else why not (the test fails with it).
  const std::string& problem() const { return problem_; }

 private:
  static constexpr const char* kVariables[3] = {"LOCPATH", "LC_ALL", "LANG"};

  std::string problem_;
  std::optional<std::string> saved_[3];
};

}  // namespace decimal_comma
