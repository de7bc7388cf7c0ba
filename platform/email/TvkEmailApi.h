#pragma once
// The e-mail plug-in's entry points, as the program looks them up by name. Texts are
// zero-terminated Windows-1252 strings; a null pointer counts as "".
#include <cstdint>

extern "C" {
using tvkEmailStart_t = void (*)(std::intptr_t mainWindow);
using tvkEmailStop_t = void (*)();
// recipient, second (Cc), subject, fourth (Bcc), attachment path, body-file path.
using tvkSendEmail_t = bool (*)(const char*, const char*, const char*, const char*, const char*, const char*);
// Optional: why the last send of this thread answered false ("" after a send that went);
// the text stays valid until the next send. A host looks it up only where it is present.
using tvkEmailLastReason_t = const char* (*)();
}

// The reason a send gives when the agent cancelled it: no failure to report.
inline constexpr char kTvkEmailCancelled[] = "the agent cancelled the message";
