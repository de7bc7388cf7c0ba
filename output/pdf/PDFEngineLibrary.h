#pragma once
// The PDF engine module, loaded on demand by name and shared by every PDF export of the
// process: one handle, a use count and the eight entry points, guarded by the loading
// lock. The default name is the program folder's "libpdfeng200a.so" (set at start-up).
#include <QString>
#include <mutex>

#include "foundation/Exception.h"
#include "platform/pdfengine/PdfEngineApi.h"

// A refusal of the PDF export or its engine, with the system's message.
class EPDFEngineError : public Exception {
 public:
  using Exception::Exception;
};

struct TPDFEngineEntryPoints {
  PDFENG_Initialize_t Initialize = nullptr;
  PDFENG_Finalize_t Finalize = nullptr;
  PDFENG_ProcessPDF_t ProcessPDF = nullptr;
  PDFENG_SetSProp_t SetSProp = nullptr;
  PDFENG_SetIProp_t SetIProp = nullptr;
  PDFENG_Action_t Action = nullptr;
  PDFENG_InitializePage_t InitializePage = nullptr;
  PDFENG_TEXEC_t TExec = nullptr;
};

class TPDFEngineLibrary {
 public:
  static TPDFEngineLibrary& Instance();

  // Loads the library (or counts one more user of the loaded one) and gives its entry
  // points. A name beginning with "{hkcu}" or "{hklm}" (any case) names a registry key
  // and value that hold the file name. Raises EPDFEngineError 'DLL "<name>" was not
  // found. PDF Export is not possible.' or '... is not compatible. ...'.
  TPDFEngineEntryPoints Acquire(const QString& name);
  // One user less; the library is unloaded at none.
  void Release();
  int UseCount() const;
  // How many times the library was loaded from disk (for tests).
  int LoadCount() const;

  // The registry value a "{hkcu}"/"{hklm}" name points to; the name itself otherwise.
  static QString ResolveName(const QString& name);

  ~TPDFEngineLibrary();

 private:
  TPDFEngineLibrary() = default;
  static bool Resolve(void* handle, TPDFEngineEntryPoints& entries);

  mutable std::mutex mutex_;
  void* handle_ = nullptr;
  int useCount_ = 0;
  int loadCount_ = 0;
  TPDFEngineEntryPoints entries_;
};

// The engine file a new PDF export loads.
QString PDFEngineDefaultName();
void SetPDFEngineDefaultName(const QString& name);
