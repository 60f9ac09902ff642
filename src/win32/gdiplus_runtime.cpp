#include "win32/gdiplus_runtime.h"

#include "win32/gdiplus_api.h"

namespace cdmenu::win32 {
namespace {

HMODULE GdiplusModule() {
  static const HMODULE module = LoadLibraryA("gdiplus.dll");
  return module;
}

}  // namespace

bool GdiplusPresent() { return GdiplusModule() != nullptr; }

}  // namespace cdmenu::win32

namespace {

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
CDMENU_GDIPLUS_CALL(VOID, , GdiplusShutdown, (ULONG_PTR a0), (a0))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdiplusStartup,
                    (ULONG_PTR * a0, GDIPCONST GdiplusStartupInput* a1, GdiplusStartupOutput* a2),
                    (a0, a1, a2))
}  // extern "C"

namespace DllExports {
extern "C" {
CDMENU_GDIPLUS_CALL(VOID*, nullptr, GdipAlloc, (size_t a0), (a0))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipCloneImage, (GpImage * a0, GpImage** a1),
                    (a0, a1))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipCreateBitmapFromScan0,
                    (INT a0, INT a1, INT a2, PixelFormat a3, BYTE* a4, GpBitmap** a5),
                    (a0, a1, a2, a3, a4, a5))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipCreateBitmapFromFile,
                    (GDIPCONST WCHAR * a0, GpBitmap** a1), (a0, a1))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipCreateFromHDC, (HDC a0, GpGraphics** a1),
                    (a0, a1))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipCreateHICONFromBitmap,
                    (GpBitmap * a0, HICON* a1), (a0, a1))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipCreateImageAttributes,
                    (GpImageAttributes * *a0), (a0))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipDeleteGraphics, (GpGraphics * a0), (a0))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipDisposeImage, (GpImage * a0), (a0))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipDisposeImageAttributes,
                    (GpImageAttributes * a0), (a0))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipDrawImageRectRectI,
                    (GpGraphics * a0, GpImage* a1, INT a2, INT a3, INT a4, INT a5, INT a6, INT a7,
                     INT a8, INT a9, GpUnit a10, GDIPCONST GpImageAttributes* a11,
                     DrawImageAbort a12, VOID* a13),
                    (a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13))
CDMENU_GDIPLUS_CALL(VOID, , GdipFree, (VOID * a0), (a0))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipGetImageHeight, (GpImage * a0, UINT* a1),
                    (a0, a1))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipGetImageWidth, (GpImage * a0, UINT* a1),
                    (a0, a1))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipSetClipRectI,
                    (GpGraphics * a0, INT a1, INT a2, INT a3, INT a4, CombineMode a5),
                    (a0, a1, a2, a3, a4, a5))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipSetImageAttributesColorMatrix,
                    (GpImageAttributes * a0, ColorAdjustType a1, BOOL a2, GDIPCONST ColorMatrix* a3,
                     GDIPCONST ColorMatrix* a4, ColorMatrixFlags a5),
                    (a0, a1, a2, a3, a4, a5))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipSetImageAttributesWrapMode,
                    (GpImageAttributes * a0, WrapMode a1, ARGB a2, BOOL a3), (a0, a1, a2, a3))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipSetInterpolationMode,
                    (GpGraphics * a0, InterpolationMode a1), (a0, a1))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipSetPageUnit, (GpGraphics * a0, GpUnit a1),
                    (a0, a1))
CDMENU_GDIPLUS_CALL(GpStatus, GdiplusNotInitialized, GdipSetPixelOffsetMode,
                    (GpGraphics * a0, PixelOffsetMode a1), (a0, a1))
}  // extern "C"
}  // namespace DllExports
}  // namespace Gdiplus
