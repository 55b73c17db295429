#pragma once

#include "platform/app.h"

namespace zeq {

// The application: runs the main dialog and ends the program when it closes.
class CSectionApp : public CWinApp {
 public:
  CSectionApp() = default;
  BOOL InitInstance() override;

 protected:
  const MessageMap* GetMessageMap() const override;
};

}  // namespace zeq
