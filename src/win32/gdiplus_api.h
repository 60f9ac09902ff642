// The GDI+ headers, which want PROPID and min/max that the lean Windows
// headers and NOMINMAX leave out.
#pragma once

#include <windows.h>
// after windows.h
#include <objidl.h>

#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>
