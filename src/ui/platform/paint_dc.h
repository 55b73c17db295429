#pragma once

#include "view/dc.h"

namespace zeq {

class CWnd;

// The device context of a paint: draws on the window's paint surface, which exists only
// while the window paints.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* window);
  ~CPaintDC() override;

 private:
  CWnd* window_;
};

}  // namespace zeq
