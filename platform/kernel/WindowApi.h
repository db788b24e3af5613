#pragma once

// Window calls on handles (HWND) of forms: shape, layered transparency, style, redrawing.
//  - SetWindowRgn(window, region, redraw): the window takes the region's shape (outside it
//    nothing is drawn and the pointer falls through) and owns the region from then on;
//    region 0 gives the full rectangle back. Returns 0 for an unknown window (the caller
//    then still owns the region).
//  - SetWindowLong/GetWindowLong with GWL_EXSTYLE: the extended style; WS_EX_LAYERED makes
//    SetLayeredWindowAttributes(window, key, alpha, LWA_ALPHA) draw the window with that
//    opacity (255 opaque, 0 invisible). LWA_COLORKEY is accepted and has no effect.
//    SetLayeredWindowAttributes is also found by GetProcAddress on "USER32.DLL".
//  - RedrawWindow(window, rect, region, flags): RDW_INVALIDATE marks the window (or rect) for
//    repainting; RDW_UPDATENOW paints at once.

#include "platform/core/Types.h"
#include "platform/core/WinTypes.h"
#include "platform/graphics/Region.h"

constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr LONG WS_EX_LAYERED = 0x00080000;
constexpr DWORD LWA_COLORKEY = 0x1;
constexpr DWORD LWA_ALPHA = 0x2;

constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_INTERNALPAINT = 0x0002;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
constexpr UINT RDW_NOERASE = 0x0020;
constexpr UINT RDW_NOCHILDREN = 0x0040;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_NOFRAME = 0x0800;

int SetWindowRgn(HWND window, HRGN region, bool redraw);
LONG SetWindowLong(HWND window, int index, LONG value);
LONG GetWindowLong(HWND window, int index);
BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags);
BOOL RedrawWindow(HWND window, const TRect* updateRect, HRGN updateRegion, UINT flags);

// Makes the window calls above known to GetProcAddress (the application does it).
void RegisterWindowApiProcedures();
