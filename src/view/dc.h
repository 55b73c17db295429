#pragma once

#include "view/draw_surface.h"
#include "view/gdi.h"
#include "view/gdi_types.h"

namespace zeq {

// A device context: the mapping from logical to device coordinates, the selected pen and
// brush, the text and background colours, and the drawing calls of the section view.
//
// Mapping, on each axis: device = (logical - window origin) * viewport extent / window extent
// + viewport origin, worked in 64-bit integers and rounded to the nearest pixel with halves
// away from zero (as MulDiv rounds). MM_TEXT is the identity. A device coordinate beyond the
// range of int keeps the nearest int (ClampToInt), so no input overflows the arithmetic.
class CDC {
 public:
  explicit CDC(DrawSurface* surface = nullptr);
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  virtual ~CDC();

  // The handle handed around in WPARAMs, as WM_ICONERASEBKGND wants it.
  WPARAM GetSafeHdc() { return reinterpret_cast<WPARAM>(this); }
  static CDC* FromHandle(WPARAM hdc) { return reinterpret_cast<CDC*>(hdc); }

  int SetROP2(int mode);
  int GetROP2() const { return rop2_; }

  // Mapping.
  int SetMapMode(int mode);
  int GetMapMode() const { return mapMode_; }
  BOOL SetWindowExtEx(int x, int y, SIZE* old = nullptr);
  BOOL SetWindowOrgEx(int x, int y, POINT* old = nullptr);
  BOOL SetViewportExtEx(int x, int y, SIZE* old = nullptr);
  BOOL SetViewportOrgEx(int x, int y, POINT* old = nullptr);
  SIZE GetWindowExt() const { return windowExt_; }
  POINT GetWindowOrg() const { return windowOrg_; }
  SIZE GetViewportExt() const { return viewportExt_; }
  POINT GetViewportOrg() const { return viewportOrg_; }
  BOOL LPtoDP(POINT* points, int count = 1) const;
  BOOL LPtoDP(RECT* rect) const;

  // Objects.
  HGDIOBJ SelectObject(HGDIOBJ object);
  HGDIOBJ GetCurrentPen() const { return pen_; }
  HGDIOBJ GetCurrentBrush() const { return brush_; }

  // Colours.
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const { return bkColor_; }
  int SetBkMode(int mode);
  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const { return textColor_; }

  // Drawing in logical coordinates.
  BOOL MoveToEx(int x, int y, POINT* old = nullptr);
  BOOL LineTo(int x, int y);
  BOOL Ellipse(int left, int top, int right, int bottom);
  // Narrow text: UTF-8 here (the labels are ASCII). The cell's top-left corner is at (x, y)
  // and, in OPAQUE mode, the cell is filled with the background colour first.
  BOOL TextOutA(int x, int y, const char* text, int length);
  BOOL ExtTextOutA(int x, int y, UINT options, const RECT* rect, const char* text, int length,
                   const int* dx = nullptr);
  // Width and height of the text in logical units.
  BOOL GetTextExtentPoint32A(const char* text, int length, SIZE* size) const;
  BOOL FillSolidRect(const RECT& rect, COLORREF color);
  BOOL DrawIcon(int x, int y, HICON icon);

  DrawSurface* Surface() const { return surface_; }

 private:
  int MapX(int x) const;
  int MapY(int y) const;
  int PenDeviceWidth() const;

  DrawSurface* surface_;
  int rop2_ = R2_COPYPEN;
  int mapMode_ = MM_TEXT;
  SIZE windowExt_{1, 1};
  POINT windowOrg_{0, 0};
  SIZE viewportExt_{1, 1};
  POINT viewportOrg_{0, 0};
  HGDIOBJ pen_;
  HGDIOBJ brush_;
  COLORREF bkColor_ = RGB(255, 255, 255);
  int bkMode_ = OPAQUE;
  COLORREF textColor_ = RGB(0, 0, 0);
  POINT position_{0, 0};
};

// MulDiv: a * b / c rounded to nearest, halves away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

// A coordinate worked in 64 bits, brought back into the range of int: a value beyond it
// keeps the nearest int. Logical sums such as an origin plus an arm length go through it
// before they reach a device context.
int ClampToInt(long long v);

// A double brought to int as every double-to-integer conversion of the view: toward zero; a
// value beyond the range of int (a drawing far larger than any screen) keeps the nearest int,
// and not-a-number gives 0.
int TruncToInt(double v);

}  // namespace zeq
