/*
 * Stands between the program and the GDI+ library: each function defined here has the name and
 * signature of a GDI+ one and passes its arguments on. A forwarder made by CDMENU_GDIPLUS_CALL
 * gets its target from GdiplusProcedure, which asks GdiplusModule for the library. Library handle
 * and addresses are kept in function statics, so a failed lookup lasts as long as a successful
 * one.
 */
#include "win32/gdiplus_runtime.h"

#include "win32/gdiplus_api.h"

namespace cdmenu::win32 {
namespace {

// A failed load is kept as null and not tried again. The handle is not freed, since the forwarders
// hold addresses inside the library.
HMODULE GdiplusModule() {
  static const HMODULE module = LoadLibraryA("gdiplus.dll");
  return module;
}

}  // namespace

bool GdiplusPresent() { return GdiplusModule() != nullptr; }

}  // namespace cdmenu::win32

namespace {

// Gives null both for a missing library and for a library without this function, so a forwarder
// needs just one test.
FARPROC GdiplusProcedure(const char* name) {
  HMODULE module = cdmenu::win32::GdiplusModule();
  return module ? GetProcAddress(module, name) : nullptr;
}

}  // namespace

// One GDI+ function: found by name on its first call; without it the call
// returns `fail`.
#define CDMENU_GDIPLUS_CALL(ret, fail, name, params, args)                                   \
  ret WINGDIPAPI name params {                                                               \
    static const auto call =                                                                 \
        reinterpret_cast<decltype(&name)>(reinterpret_cast<void*>(GdiplusProcedure(#name))); \
    if (!call) return fail;                                                                  \
    return call args;                                                                        \
  }

namespace Gdiplus {
extern "C" {
// An empty "fail" leaves a plain "return;" for the VOID functions. These two stand outside
// DllExports because each definition must be in the namespace where the GDI+ headers declare it.
CDMENU_GDIPLUS_CALL(VOID, , GdiplusShutdown, (ULONG_PTR a0), (a0))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdiplusStartup,
                    (ULONG_PTR * a0, GDIPCONST GdiplusStartupInput* a1, GdiplusStartupOutput* a2),
                    (a0, a1, a2))
}  // extern "C"

namespace DllExports {
extern "C" {
CDMENU_GDIPLUS_CALL(VOID*, nullptr, GdipAlloc, (size_t a0), (a0))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipBitmapLockBits,
                    (GpBitmap * a0, GDIPCONST GpRect* a1, UINT a2, PixelFormat a3, BitmapData* a4),
                    (a0, a1, a2, a3, a4))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipBitmapUnlockBits,
                    (GpBitmap * a0, BitmapData* a1), (a0, a1))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipCloneImage, (GpImage * a0, GpImage** a1),
                    (a0, a1))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipCreateBitmapFromFile,
                    (GDIPCONST WCHAR * a0, GpBitmap** a1), (a0, a1))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipDisposeImage, (GpImage * a0), (a0))
CDMENU_GDIPLUS_CALL(VOID, , GdipFree, (VOID * a0), (a0))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipGetImageHeight, (GpImage * a0, UINT* a1),
                    (a0, a1))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipGetImageWidth, (GpImage * a0, UINT* a1),
                    (a0, a1))
}  // extern "C"
}  // namespace DllExports
}  // namespace Gdiplus
