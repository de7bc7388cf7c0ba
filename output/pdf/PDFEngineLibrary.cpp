/*
 * Finds the engine file, loads it with dlopen and hands callers a table of its functions. The
 * first Acquire turns the name into a file name, loads that file and looks up the symbols; later
 * ones reuse the open handle and raise the count, and the Release that brings the count to zero
 * closes it. Handle, count and table change under one mutex. Each successful Acquire needs one
 * Release, a failed one none.
 */
#include "output/pdf/PDFEngineLibrary.h"

#include <QFile>
#include <dlfcn.h>

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/RegistryStandIn.h"
#include "platform/RegularFile.h"

namespace {

// Built on first use and returned by reference, so that the setter writes the same string the
// getter reads.
QString& DefaultName() {
  static QString name = platform::programFolder() + QStringLiteral("libpdfeng200a.so");
  return name;
}

}  // namespace

QString PDFEngineDefaultName() { return DefaultName(); }
void SetPDFEngineDefaultName(const QString& name) { DefaultName() = name; }

TPDFEngineLibrary& TPDFEngineLibrary::Instance() {
  static TPDFEngineLibrary library;
  return library;
}

TPDFEngineLibrary::~TPDFEngineLibrary() {
  // A library still loaded at program end is unloaded.
  if (handle_) dlclose(handle_);
}

QString TPDFEngineLibrary::ResolveName(const QString& name) {
  const QString prefix = name.left(6).toLower();
  if (prefix != QLatin1String("{hkcu}") && prefix != QLatin1String("{hklm}")) return name;
  // "{HKCU}Software\App\Engine" gives the key "Software\App" and the value "Engine"; with no
  // backslash the whole rest is the value and the key is empty.
  const QString rest = name.mid(6);
  const qsizetype slash = rest.lastIndexOf(QLatin1Char('\\'));
  const QString key = slash < 0 ? QString() : rest.left(slash);
  const QString value = slash < 0 ? rest : rest.mid(slash + 1);
  const auto root = prefix == QLatin1String("{hkcu}") ? platform::RegistryRoot::prCurrentUser
                                                      : platform::RegistryRoot::prLocalMachine;
  platform::MemIniFile registry(platform::registryFile(root));
  return registry.ReadString(platform::registrySection(key), value, QString());
}

bool TPDFEngineLibrary::Resolve(void* handle, TPDFEngineEntryPoints& entries) {
  const auto find = [handle](const char* name) { return dlsym(handle, name); };
  entries.Initialize = reinterpret_cast<PDFENG_Initialize_t>(find("PDFENG_Initialize"));
  entries.Finalize = reinterpret_cast<PDFENG_Finalize_t>(find("PDFENG_Finalize"));
  entries.ProcessPDF = reinterpret_cast<PDFENG_ProcessPDF_t>(find("PDFENG_ProcessPDF"));
  entries.SetSProp = reinterpret_cast<PDFENG_SetSProp_t>(find("PDFENG_SetSProp"));
  entries.SetIProp = reinterpret_cast<PDFENG_SetIProp_t>(find("PDFENG_SetIProp"));
  entries.Action = reinterpret_cast<PDFENG_Action_t>(find("PDFENG_Action"));
  entries.InitializePage = reinterpret_cast<PDFENG_InitializePage_t>(find("PDFENG_InitializePage"));
  entries.TExec = reinterpret_cast<PDFENG_TEXEC_t>(find("_PDFENG_TEXEC"));
  // One missing symbol fails the whole table, so callers need not test single pointers.
  return entries.Initialize && entries.Finalize && entries.ProcessPDF && entries.SetSProp && entries.SetIProp &&
         entries.Action && entries.InitializePage && entries.TExec;
}

TPDFEngineEntryPoints TPDFEngineLibrary::Acquire(const QString& name) {
  std::lock_guard lock(mutex_);
  // While a library is loaded the name is used only in the error text.
  if (handle_) {
    if (!Resolve(handle_, entries_))
      throw EPDFEngineError(QStringLiteral("DLL \"%1\" is not compatible. PDF Export is not possible.").arg(name));
    ++useCount_;
    return entries_;
  }
  const QString fileName = ResolveName(name);
  // The loader opens the file by name and takes no descriptor: what lies there is looked at
  // as every file the program reads, so that a FIFO never holds the export.
  if (const platform::RegularFile file = platform::openRegularFile(fileName); !file && !file.Missing())
    throw EPDFEngineError(QStringLiteral("DLL \"%1\" cannot be loaded: %2. PDF Export is not possible.")
                              .arg(platform::shownPath(fileName), file.Reason()));
  // RTLD_NOW makes unresolved symbols fail here, where they can be reported, and not in the middle
  // of an export. An empty name never reaches dlopen and is reported as not found.
  void* handle = fileName.isEmpty() ? nullptr : dlopen(QFile::encodeName(fileName).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle)
    throw EPDFEngineError(QStringLiteral("DLL \"%1\" was not found. PDF Export is not possible.").arg(fileName.isEmpty() ? name : fileName));
  TPDFEngineEntryPoints entries;
  if (!Resolve(handle, entries)) {
    dlclose(handle);
    throw EPDFEngineError(QStringLiteral("DLL \"%1\" is not compatible. PDF Export is not possible.").arg(fileName));
  }
  // The members change only from here on, so a failed load leaves handle and count as they were.
  handle_ = handle;
  entries_ = entries;
  useCount_ = 1;
  ++loadCount_;
  return entries_;
}

// A call too many is ignored. The tables Acquire returned are copies and are not cleared here, so
// their pointers must not be called after the last release.
void TPDFEngineLibrary::Release() {
  std::lock_guard lock(mutex_);
  if (useCount_ <= 0) return;
  if (--useCount_ == 0) {
    dlclose(handle_);
    handle_ = nullptr;
    entries_ = TPDFEngineEntryPoints();
  }
}

int TPDFEngineLibrary::UseCount() const {
  std::lock_guard lock(mutex_);
  return useCount_;
}

int TPDFEngineLibrary::LoadCount() const {
  std::lock_guard lock(mutex_);
  return loadCount_;
}
