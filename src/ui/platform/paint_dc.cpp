/*
 * Draws through the window's active paint surface, fetched at construction.
 */
#include "platform/paint_dc.h"

#include "platform/wnd.h"

namespace zeq {

CPaintDC::CPaintDC(CWnd* window) : CDC(ActivePaintSurface(window)), window_(window) {}

CPaintDC::~CPaintDC() = default;

}  // namespace zeq
