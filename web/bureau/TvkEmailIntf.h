#pragma once
// E-mail through the optional plug-in beside the program ("libtvkemail.so"), loaded for
// a send and unloaded after. The library and its four entries are shared by the process;
// a use count keeps it loaded while any object uses it, and unloading clears every entry.
#include <QString>

#include "platform/email/TvkEmailApi.h"

// The program folder's plug-in file.
QString EmailPluginPath();
bool EmailPluginAvailable();

class TtvkEmailIntf {
 public:
  TtvkEmailIntf() = default;
  // Unloads the library when this object loaded it (and no other object uses it).
  ~TtvkEmailIntf();
  TtvkEmailIntf(const TtvkEmailIntf&) = delete;
  TtvkEmailIntf& operator=(const TtvkEmailIntf&) = delete;

  // Loads the library when needed and sends through its send entry; false when the
  // library could not be loaded (its message shown) or the plug-in did not send (an error
  // box with the plug-in's reason, when it has the optional reason entry; nothing when the
  // agent cancelled in the plug-in's window). Raises
  // "Attempt to access TVK Send Email library when plugin not available" without the file.
  bool SendEmail(const QString& recipient, const QString& second, const QString& subject, const QString& fourth,
                 const QString& attachment, const QString& bodyFile);

  // The process-wide library, for tests: objects using it, and whether entries are held.
  static int LibraryUseCount();
  static bool LibraryEntriesHeld();

 private:
  void EnsureLoaded();

  bool loaded_ = false;  // this object counted itself a user of the library
};

// One send through a new TtvkEmailIntf.
bool SendEmail(const QString& recipient, const QString& second, const QString& subject, const QString& fourth,
               const QString& attachment, const QString& bodyFile);
