/*
 * Runs the program's start-up and message loops on Win32 and lets tasks be posted into whichever
 * loop is running. EnsureDesktopApplication creates a hidden message-only window; tasks travel to
 * it as posted messages with the function pointer in wParam, and its window procedure calls them.
 * Everything therefore runs on the thread that created that window.
 */
#include "platform/app.h"

#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/message_queue.h"
#include "platform/win32/win32_bridge.h"

namespace zeq {
namespace {

// A message-only window receives the layer's wake-ups: a posted message runs its task in
// whichever loop takes it (the dialog's, a menu's, the file dialog's).
constexpr ::UINT kRunTask = WM_APP + 1;
// Must stay directly after kRunTask, as RunPostedTasks peeks for the range from one to the other.
constexpr ::UINT kRunTaskWithContext = WM_APP + 2;

::LRESULT CALLBACK WakeWindowProc(::HWND hwnd, ::UINT message, ::WPARAM wParam, ::LPARAM lParam) {
  if (message == kRunTask) {
    reinterpret_cast<void (*)()>(wParam)();
    return 0;
  }
  if (message == kRunTaskWithContext) {
    reinterpret_cast<void (*)(void*)>(wParam)(reinterpret_cast<void*>(lParam));
    return 0;
  }
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

::HWND& WakeWindow() {
  static ::HWND hwnd = nullptr;
  return hwnd;
}

}  // namespace

std::string DesktopApplicationName() {
  wchar_t path[MAX_PATH];
  const ::DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  // A length equal to the buffer means the path was cut short, so no name is given.
  if (length == 0 || length >= MAX_PATH) return {};
  std::wstring name(path, length);
  const std::size_t slash = name.find_last_of(L"\\/");
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  // The folder is removed first, so a dot in a folder name cannot be taken for the extension:
  // C:\my.apps\tool.v2.exe gives tool.v2.
  const std::size_t dot = name.find_last_of(L'.');
  if (dot != std::wstring::npos) name.erase(dot);
  return Utf8FromWide(name.c_str(), static_cast<int>(name.size()));
}

bool WakeLoopSoon(void (*task)()) {
  // This call does not create the window itself; false tells the caller that the task was not
  // queued.
  if (WakeWindow() == nullptr) return false;
  return ::PostMessageW(WakeWindow(), kRunTask, reinterpret_cast<::WPARAM>(task), 0) != 0;
}

void EnsureDesktopApplication() {
  if (WakeWindow() != nullptr) return;
  // The controls of the common controls' version 6, which the manifest asks for, and the
  // tooltip control.
  ::INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&controls);
  ::WNDCLASSW wake{};
  wake.lpfnWndProc = WakeWindowProc;
  wake.hInstance = ::GetModuleHandleW(nullptr);
  wake.lpszClassName = L"ZeqWake";
  ::RegisterClassW(&wake);
  WakeWindow() = ::CreateWindowExW(0, L"ZeqWake", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   wake.hInstance, nullptr);
}

void RunPostedTasks() {
  // Bounded: a task may post another, which waits for the next loop.
  ::MSG msg;
  for (int i = 0;
       i < 64 && ::PeekMessageW(&msg, WakeWindow(), kRunTask, kRunTaskWithContext, PM_REMOVE);
       ++i) {
    ::DispatchMessageW(&msg);
  }
}

void ProcessPendingEvents() {
  EnsureDesktopApplication();
  // Dispatching and PumpQueue can each give the other new work, so they alternate, but only four
  // times so that the call ends.
  for (int round = 0; round < 4; ++round) {
    ::MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // The peek has removed WM_QUIT, so it is posted again with its exit code for the enclosing
      // loop to end on.
      if (msg.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        return;
      }
      DispatchDesktopMessage(msg);
    }
    PumpQueue();
  }
}

void RunSoon(void (*task)(void*), void* context) {
  EnsureDesktopApplication();
  ::PostMessageW(WakeWindow(), kRunTaskWithContext, reinterpret_cast<::WPARAM>(task),
                 reinterpret_cast<::LPARAM>(context));
}

std::vector<std::string> CommandLineArguments(const wchar_t* commandLine) {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** argv = ::CommandLineToArgvW(commandLine, &count);
  if (argv == nullptr) return arguments;
  // Starts at 1 because the first entry is the program itself.
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8FromWide(argv[i]));
  ::LocalFree(argv);
  return arguments;
}

int AfxWinMain(int, char**) {
  EnsureDesktopApplication();
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return 1;
  app->SetCommandLine(CommandLineArguments(::GetCommandLineW()));
  if (!app->InitInstance()) return 0;  // the dialog was the whole program
  ::MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchDesktopMessage(msg);
  return static_cast<int>(msg.wParam);
}

}  // namespace zeq
