#pragma once

#include <string>
#include <vector>

#include "platform/cmd_target.h"

namespace zeq {

class CWnd;

// What the command line asks of the program: a file to open at start, or none.
struct CCommandLineInfo {
  std::string m_strFileName;
};

// The application: exactly one object, created statically. The program's entry point
// (in this layer) calls its InitInstance and, when that returns FALSE, ends.
class CWinApp : public CCmdTarget {
 public:
  explicit CWinApp(const char* appName = nullptr);
  ~CWinApp() override;

  virtual BOOL InitInstance();
  // The help command: the program carries no help content, so there is nothing to show.
  void OnHelp() {}

  // Named after the executable when the application gives no name.
  std::string AppName() const;

  // The arguments after the program's name, as the program was started with them (set by
  // the program's entry point).
  void SetCommandLine(std::vector<std::string> arguments);
  // The first argument is the file to open; a "--" before it is passed over, so that a
  // name beginning with '-' can be given. Further arguments are not used: a desktop starts
  // the program once for each file it opens with it.
  void ParseCommandLine(CCommandLineInfo& info) const;

  CWnd* m_pMainWnd = nullptr;

 protected:
  const MessageMap* GetMessageMap() const override;

 private:
  std::string appName_;
  std::vector<std::string> arguments_;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// Sets up the desktop connection once (for the program and for tests) and returns.
void EnsureDesktopApplication();
// Runs the desktop's waiting events and the dialog messages they post, then returns.
void ProcessPendingEvents();
// Runs the task once the running loop next looks at its events.
void RunSoon(void (*task)(void*), void* context);

// The program: sets up the desktop, runs the application object's InitInstance.
int AfxWinMain(int argc, char** argv);

}  // namespace zeq
