#pragma once
// GDI+ needs the COM declarations that WIN32_LEAN_AND_MEAN leaves out of <windows.h>;
// include GDI+ through this header.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
