/*
 * Loads the e-mail plug-in on demand, sends a message through its C entries and unloads it after
 * the last user. One process-wide record holds the library handle, the entry pointers and the use
 * count, all guarded by its mutex. SendEmail first calls EnsureLoaded, which counts the object as
 * a user once; the destructor gives that use back. Failures to load and failures to send are shown
 * to the user and answered with false, but a missing plug-in file raises.
 */
#include "web/bureau/TvkEmailIntf.h"

#include <dlfcn.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <cstring>
#include <mutex>

#include "foundation/Exception.h"
#include "foundation/Interaction.h"
#include "foundation/MessageBoxes.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

namespace {

// The entry pointers lead into the loaded library and are valid only while handle is open, so they
// are cleared together with it. The mutex must be held to read or change any field.
struct TEmailLibrary {
  std::mutex mutex;
  void* handle = nullptr;
  int users = 0;
  tvkEmailStart_t start = nullptr;
  tvkEmailStop_t stop = nullptr;
  tvkSendEmail_t send2 = nullptr;
  tvkSendEmail_t send = nullptr;
  tvkEmailLastReason_t lastReason = nullptr;  // optional

  void Clear() {
    handle = nullptr;
    start = nullptr;
    stop = nullptr;
    send2 = nullptr;
    send = nullptr;
    lastReason = nullptr;
  }
};

TEmailLibrary& Library() {
  static TEmailLibrary library;
  return library;
}

void ShowPortalMessage(const QString& message) {
  Interaction().ShowMessage(QStringLiteral("tvkSendEmailPortal: ") + message, TMsgDlgType::mtCustom);
}

std::intptr_t MainWindowHandle() {
  // Without a QApplication there are no widgets to search, and 0 stands for no window.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (qobject_cast<QMainWindow*>(widget)) return std::intptr_t(widget->winId());
  return 0;
}

// Loads the library and its entries in the program's order; raises with the message.
void Load(TEmailLibrary& library) {
  // A file that is merely missing passes the check below and is reported by the failing dlopen.
  const QString path = EmailPluginPath();
  // The loader opens the file by name and takes no descriptor: what lies there is looked at
  // as every file the program reads, so that a FIFO never holds the send.
  if (const platform::RegularFile file = platform::openRegularFile(path); !file && !file.Missing())
    throw Exception(QStringLiteral("Unable to load %1: %2").arg(platform::shownPath(path), file.Reason()));
  // RTLD_NOW resolves the plug-in's undefined symbols here, so an unresolved one fails the load
  // and not a later send. RTLD_LOCAL keeps its symbols out of the lookup for libraries loaded
  // afterwards.
  void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) throw Exception(QStringLiteral("Unable to load %1").arg(platform::shownPath(path)));
  const auto entry = [&](const char* name) {
    void* address = dlsym(handle, name);
    if (!address) {
      // Closed before raising, because library.handle is not set yet and nobody else could close
      // it.
      dlclose(handle);
      throw Exception(QStringLiteral("Routine not valid. - %1").arg(QLatin1String(name)));
    }
    return address;
  };
  library.start = reinterpret_cast<tvkEmailStart_t>(entry("tvkEmailStart"));
  library.stop = reinterpret_cast<tvkEmailStop_t>(entry("tvkEmailStop"));
  library.send2 = reinterpret_cast<tvkSendEmail_t>(entry("tvkSendEmail2"));
  library.send = reinterpret_cast<tvkSendEmail_t>(entry("tvkTVKSendEmail"));
  // Beyond the four entries: a plug-in may tell why a send answered false.
  library.lastReason = reinterpret_cast<tvkEmailLastReason_t>(dlsym(handle, "tvkEmailLastReason"));
  // Set only after the four required entries are found, so a handle that is not null means a
  // usable library.
  library.handle = handle;
  library.start(MainWindowHandle());
}

}  // namespace

QString EmailPluginPath() { return platform::programFolder() + QStringLiteral("libtvkemail.so"); }

bool EmailPluginAvailable() { return QFileInfo(EmailPluginPath()).isFile(); }

int TtvkEmailIntf::LibraryUseCount() {
  std::lock_guard lock(Library().mutex);
  return Library().users;
}

bool TtvkEmailIntf::LibraryEntriesHeld() {
  std::lock_guard lock(Library().mutex);
  const TEmailLibrary& l = Library();
  return l.handle || l.start || l.stop || l.send2 || l.send;
}

// The file is checked on every call, even when this object has already loaded the library.
void TtvkEmailIntf::EnsureLoaded() {
  if (!EmailPluginAvailable())
    throw Exception(QStringLiteral("Attempt to access TVK Send Email library when plugin not available"));
  if (loaded_) return;
  TEmailLibrary& library = Library();
  std::lock_guard lock(library.mutex);
  // A further user shares the open library, so the plug-in's start entry runs once per load.
  if (!library.handle) {
    try {
      Load(library);
    } catch (const Exception& e) {
      // Drops entries found before the failure. The object stays uncounted, so its destructor
      // leaves the library alone and its next send tries to load again.
      library.Clear();
      ShowPortalMessage(e.Message());
      return;
    }
  }
  ++library.users;
  loaded_ = true;
}

TtvkEmailIntf::~TtvkEmailIntf() {
  if (!loaded_) return;
  TEmailLibrary& library = Library();
  std::lock_guard lock(library.mutex);
  // With two users the first destructor lowers the count to 1 and leaves; the second reaches 0 and
  // unloads. The stop entry must run before dlclose, which may unmap its code.
  if (--library.users > 0 || !library.handle) return;
  if (library.stop) library.stop();
  dlclose(library.handle);
  library.Clear();
}

bool TtvkEmailIntf::SendEmail(const QString& recipient, const QString& second, const QString& subject,
                              const QString& fourth, const QString& attachment, const QString& bodyFile) {
  EnsureLoaded();
  tvkSendEmail_t send = nullptr;
  tvkEmailLastReason_t lastReason = nullptr;
  {
    // The pointers are copied under the lock but called without it, so a long send does not block
    // other users. They stay valid because this object's own use keeps the library loaded.
    std::lock_guard lock(Library().mutex);
    send = loaded_ ? Library().send : nullptr;
    lastReason = loaded_ ? Library().lastReason : nullptr;
  }
  // After a failed load nothing is called.
  if (!send) return false;
  // Named arrays keep the converted texts alive for the whole call, since the plug-in receives
  // bare pointers into them.
  const QByteArray a = platform::toWindows1252(recipient), b = platform::toWindows1252(second),
                   c = platform::toWindows1252(subject), d = platform::toWindows1252(fourth),
                   e = platform::toWindows1252(attachment), f = platform::toWindows1252(bodyFile);
  if (send(a.constData(), b.constData(), c.constData(), d.constData(), e.constData(), f.constData())) return true;
  // A send that did not go is never silent: the agent learns why, where the plug-in says.
  const char* reason = lastReason ? lastReason() : nullptr;
  // The agent's own cancel needs no word.
  if (reason && std::strcmp(reason, kTvkEmailCancelled) == 0) return false;
  // A null and an empty reason both lead to the general message.
  ShowError(reason && *reason
                ? QStringLiteral("The e-mail plug-in reports: ") + platform::fromWindows1252(std::string_view(reason))
                : QStringLiteral("The e-mail plug-in did not send the message and gave no reason."));
  return false;
}

bool SendEmail(const QString& recipient, const QString& second, const QString& subject, const QString& fourth,
               const QString& attachment, const QString& bodyFile) {
  // The local object limits the use to this one send: its destructor unloads the library on return
  // unless another object still uses it.
  TtvkEmailIntf intf;
  return intf.SendEmail(recipient, second, subject, fourth, attachment, bodyFile);
}
