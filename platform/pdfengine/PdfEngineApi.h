#pragma once
// The calling convention of the PDF engine module (libpdfeng200a.so), which the PDF
// export loads at run time by these eight names. Plain C across the boundary: no
// exception and no C++ object crosses it.
#include <cstdint>

extern "C" {

using PDFENG_HANDLE = std::uintptr_t;

// kind 1: an error (number, text); 2: the input file's page count (number); 3: progress,
// answered with 1 to abort the document; 4: merge text wanted (the answer comes back as
// string property 15). The return value matters for kind 3 only.
using PDFENG_Callback = int (*)(void* context, int kind, int number, const char* text);

// A block of bytes: a page's picture (action 4544) or the finished PDF in memory (4537).
struct PDFENG_Data {
  const char* data;
  std::uint32_t size;
};

// Announced by PDFENG_InitializePage before each page.
struct PDFENG_PageRecord {
  std::int32_t width;   // pixels of the page's own resolution
  std::int32_t height;
  std::int32_t xResolution;
  std::int32_t yResolution;
  std::int32_t rotation;
  std::uint32_t background;  // 0x00BBGGRR
  std::int32_t thumbnail;
};

// Size of the record that goes with action 4544: all zero except the reference device's
// horizontal and vertical pixels per inch (32-bit) at bytes 24 and 28.
constexpr int PDFENG_PageMetaRecordSize = 576;

// Actions.
enum : int {
  PDFENG_BeginDocument = 4533,
  PDFENG_StartEndDocument = 4534,
  PDFENG_StartPage = 4535,
  PDFENG_EndPage = 4536,
  PDFENG_WriteResult = 4537,  // argument 0: to the file of string property 12; else a PDFENG_Data* to fill
  PDFENG_Finish1 = 4538,
  PDFENG_Finish2 = 4539,
  PDFENG_PagePicture = 4544,  // argument: const PDFENG_Data* with the page's QPicture bytes
  PDFENG_TextPage = 4545,
  PDFENG_PageSetup1 = 4546,
  PDFENG_PageSetup2 = 4547,
  PDFENG_QueryAborted = 4555,
};

// Integer properties.
enum : int {
  PDFENG_IEncodeStream = 1,
  PDFENG_ICompressStream = 2,
  PDFENG_IPageMode = 3,
  PDFENG_IFontMode = 4,
  PDFENG_IInputFileMode = 8,
  PDFENG_IReadMode = 9,
  PDFENG_IVersion = 10,
  PDFENG_IJPEGQuality = 12,
  PDFENG_IZoomMode = 14,
  PDFENG_IExtraMessages = 21,
  PDFENG_IThumbnails = 25,
  PDFENG_IModes = 26,
  PDFENG_IOptions = 27,
};

// String properties (UTF-8).
enum : int {
  PDFENG_SAuthor = 1,
  PDFENG_SCreationDate = 2,
  PDFENG_SModificationDate = 3,
  PDFENG_SProducer = 4,
  PDFENG_STitle = 5,
  PDFENG_SSubject = 6,
  PDFENG_SKeywords = 7,
  PDFENG_SExcludedFonts = 9,
  PDFENG_SOwnerPassword = 10,
  PDFENG_SUserPassword = 11,
  PDFENG_SOutputFile = 12,
  PDFENG_SInfoStrings = 13,
  PDFENG_SMergeStart = 14,
  PDFENG_SMergeText = 15,
};

// The eight entry points. Actions and properties answer 1 when done, 0 when refused.
using PDFENG_Initialize_t = PDFENG_HANDLE (*)(int version, PDFENG_Callback callback, void* context);
using PDFENG_Finalize_t = void (*)(PDFENG_HANDLE handle);
using PDFENG_ProcessPDF_t = int (*)(PDFENG_HANDLE handle, int command, void* argument);
using PDFENG_SetSProp_t = int (*)(PDFENG_HANDLE handle, int id, const char* text);
using PDFENG_SetIProp_t = int (*)(PDFENG_HANDLE handle, int id, int value);
using PDFENG_Action_t = int (*)(PDFENG_HANDLE handle, int code, std::intptr_t argument, void* record);
using PDFENG_InitializePage_t = int (*)(PDFENG_HANDLE handle, int reserved, const PDFENG_PageRecord* page);
using PDFENG_TEXEC_t = int (*)(PDFENG_HANDLE handle, const char* command);

}  // extern "C"
