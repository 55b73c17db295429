#pragma once

// A drawing surface that records what reaches the device, for the view's tests.

#include <string>
#include <vector>

#include "view/draw_surface.h"

namespace zeq {

class RecordingSurface : public DrawSurface {
 public:
  struct Call {
    std::string what;
    RECT box;  // a line's ends as left/top and right/bottom
    COLORREF color;
    int width;
  };
  void FillRect(const RECT& r, COLORREF c) override { calls.push_back({"fill", r, c, 0}); }
  void Line(POINT a, POINT b, COLORREF c, int w) override {
    calls.push_back({"line", {a.x, a.y, b.x, b.y}, c, w});
  }
  void EllipseOutline(const RECT& r, COLORREF c, int w) override {
    calls.push_back({"ellipse", r, c, w});
  }
  void EllipseFill(const RECT& r, COLORREF c) override {
    calls.push_back({"ellipse fill", r, c, 0});
  }
  SIZE TextExtent(const std::string&) override { return {6, 12}; }
  void Text(POINT at, const std::string& t, COLORREF c) override {
    calls.push_back({"text " + t, {at.x, at.y, at.x, at.y}, c, 0});
  }
  void Icon(POINT, HICON) override {}
  std::vector<Call> calls;
};

}  // namespace zeq
