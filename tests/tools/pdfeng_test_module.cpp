// A PDF engine module for tests: it records every call as a line and writes a small
// stand-in file at 4537. Built twice: libpdfeng_recording.so with all eight entry points,
// libpdfeng_incomplete.so without _PDFENG_TEXEC (an engine the loader must refuse).
// Tests reach the record through the extra exports Recording_Log and Recording_Fail.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/pdfengine/PdfEngineApi.h"

// Gives scripted answers to the engine calls and keeps what tests check in variables shared by the
// entry points. PDFENG_Initialize stores the callback and context that PDFENG_Action uses later,
// and PDFENG_SetSProp has to supply the output file name before a result is written to disk. Calls
// that record do so before they choose their result, so a refused call still shows in the log. C
// linkage and default visibility keep the exported names plain for lookup by name.
#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {
std::string log;
int failures = 0;  // 1: Initialize, 2: begin (4533), 4: write (4537)
PDFENG_Callback callback = nullptr;
void* context = nullptr;
bool aborted = false;
std::string outputFile;

void Line(const std::string& text) { log += text + "\n"; }
}  // namespace

// The pointer leads into the log's own buffer, so copy the text before the next recorded call or
// Recording_Clear.
EXPORT const char* Recording_Log() { return log.c_str(); }
EXPORT void Recording_Clear() { log.clear(); }
// The bits add up: 5 fails both Initialize and the write. The mask outlasts Recording_Clear and
// PDFENG_Initialize until it is set again.
EXPORT void Recording_Fail(int mask) { failures = mask; }

EXPORT PDFENG_HANDLE PDFENG_Initialize(int version, PDFENG_Callback cb, void* ctx) {
  Line("Initialize " + std::to_string(version));
  if (failures & 1) return 0;
  callback = cb;
  context = ctx;
  aborted = false;
  return 42;
}
EXPORT void PDFENG_Finalize(PDFENG_HANDLE handle) { Line("Finalize " + std::to_string(handle)); }
EXPORT int PDFENG_ProcessPDF(PDFENG_HANDLE, int, void*) { return 0; }
EXPORT int PDFENG_SetSProp(PDFENG_HANDLE, int id, const char* text) {
  Line("S" + std::to_string(id) + "=" + (text ? text : ""));
  if (id == PDFENG_SOutputFile) outputFile = text ? text : "";
  return 1;
}
EXPORT int PDFENG_SetIProp(PDFENG_HANDLE, int id, int value) {
  Line("I" + std::to_string(id) + "=" + std::to_string(value));
  return 1;
}
EXPORT int PDFENG_InitializePage(PDFENG_HANDLE, int reserved, const PDFENG_PageRecord* page) {
  Line("Page " + std::to_string(reserved) + " " + std::to_string(page->width) + "x" + std::to_string(page->height) +
       " " + std::to_string(page->xResolution) + "/" + std::to_string(page->yResolution) + " " +
       std::to_string(page->rotation));
  return 1;
}
EXPORT int PDFENG_Action(PDFENG_HANDLE, int code, std::intptr_t argument, void* record) {
  std::string line = "Action " + std::to_string(code);
  if (code == PDFENG_PagePicture) {
    const auto* data = reinterpret_cast<const PDFENG_Data*>(argument);
    const auto* bytes = static_cast<const unsigned char*>(record);
    std::int32_t ppiX = 0, ppiY = 0;
    std::memcpy(&ppiX, bytes + 24, 4);
    std::memcpy(&ppiY, bytes + 28, 4);
    // Bytes 24 to 31 hold the two resolutions and are not counted, so "ppi 300,300 other 0" means
    // the rest of the record is zero.
    int nonZero = 0;
    for (int i = 0; i < PDFENG_PageMetaRecordSize; ++i)
      if (bytes[i] != 0 && (i < 24 || i >= 32)) ++nonZero;
    line += std::string(" picture ") + (data && data->size > 0 ? "bytes" : "empty") + " ppi " +
            std::to_string(ppiX) + "," + std::to_string(ppiY) + " other " + std::to_string(nonZero);
  }
  Line(line);
  switch (code) {
    case PDFENG_BeginDocument:
      return (failures & 2) ? 0 : 1;
    case PDFENG_StartEndDocument:
      // This action returns 1 even when the callback asks to abort; the request shows only through
      // PDFENG_QueryAborted, until the next successful PDFENG_Initialize.
      if (callback && callback(context, 3, 0, nullptr) == 1) aborted = true;
      return 1;
    case PDFENG_QueryAborted:
      return aborted ? 1 : 0;
    case PDFENG_WriteResult: {
      // Tested before either kind of output, so a forced failure neither creates nor truncates the
      // file.
      if (failures & 4) {
        if (callback) callback(context, 1, 7, "disk full");
        return 0;
      }
      if (argument) {
        // Static, because the caller reads the bytes after this call returns. The size is 13,
        // without the terminating zero.
        static const char memory[] = "%PDF-recorded";
        auto* out = reinterpret_cast<PDFENG_Data*>(argument);
        out->data = memory;
        out->size = sizeof memory - 1;
        return 1;
      }
      std::FILE* file = std::fopen(outputFile.c_str(), "wb");
      if (!file) return 0;
      std::fputs("%PDF-recorded", file);
      std::fclose(file);
      return 1;
    }
    default:
      return 1;
  }
}
#ifndef PDFENG_WITHOUT_TEXEC
EXPORT int _PDFENG_TEXEC(PDFENG_HANDLE, const char*) { return 0; }
#endif
