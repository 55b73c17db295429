/*
 * Draws the view's shapes, text and icons through a QPainter it borrows and does not own. Calls
 * set the pen, brush or font they need on that painter and may leave them changed, so no call
 * should rely on what an earlier one set.
 */
#include "platform/qt/qt_painter_surface.h"

#include <QFontMetrics>
#include <QPen>

#include "platform/qt/qt_bridge.h"

namespace zeq {

QtPainterSurface::QtPainterSurface(QPainter* painter, const QFont& font)
    : painter_(painter), font_(font) {
  painter_->setRenderHint(QPainter::Antialiasing, false);
  // The labels are drawn like a device font: whole pixels in the text colour.
  font_.setStyleStrategy(QFont::NoAntialias);
}

void QtPainterSurface::FillRect(const RECT& rect, COLORREF color) {
  painter_->fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), ToQColor(color));
}

void QtPainterSurface::Line(POINT from, POINT to, COLORREF color, int width) {
  QPen pen(ToQColor(color));
  pen.setWidth(width);
  pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter_->setPen(pen);
  painter_->drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
}

// The box's right and bottom edges lie outside the figure, as for a filled rectangle.
void QtPainterSurface::EllipseOutline(const RECT& box, COLORREF color, int width) {
  // Qt's outline reaches one pixel beyond the size it is given, so the size is cut by one: with a
  // one-pixel pen, a box from 0 to 10 is passed as 9 wide and marks pixels 0 to 9.
  if (box.Width() <= 1 || box.Height() <= 1) return;
  QPen pen(ToQColor(color));
  pen.setWidth(width);
  painter_->setPen(pen);
  painter_->setBrush(Qt::NoBrush);
  painter_->drawEllipse(QRect(box.left, box.top, box.Width() - 1, box.Height() - 1));
}

void QtPainterSurface::EllipseFill(const RECT& box, COLORREF color) {
  if (box.Width() <= 0 || box.Height() <= 0) return;
  // Without a pen nothing is added around the fill, so the full width and height are passed here.
  painter_->setPen(Qt::NoPen);
  painter_->setBrush(ToQColor(color));
  painter_->drawEllipse(QRect(box.left, box.top, box.Width(), box.Height()));
  painter_->setBrush(Qt::NoBrush);
}

SIZE QtPainterSurface::TextExtent(const std::string& text) {
  const QFontMetrics metrics(font_);
  return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void QtPainterSurface::Text(POINT topLeft, const std::string& text, COLORREF color) {
  const QFontMetrics metrics(font_);
  painter_->setFont(font_);
  painter_->setPen(ToQColor(color));
  // drawText wants the baseline, not the top: a top of 20 with an ascent of 12 draws at 32.
  painter_->drawText(QPoint(topLeft.x, topLeft.y + metrics.ascent()), ToQString(text));
}

void QtPainterSurface::Icon(POINT topLeft, HICON icon) {
  painter_->drawPixmap(topLeft.x, topLeft.y, icon->big);
}

}  // namespace zeq
