#include "section_app.h"

#include "section_dlg.h"

namespace zeq {

const MessageMap* CSectionApp::GetMessageMap() const {
  static constexpr MessageMapEntry kEntries[] = {
      OnCommand<&CWinApp::OnHelp>(ID_HELP, 0),
  };
  static const MessageMap kMap{nullptr, kEntries};
  return &kMap;
}

BOOL CSectionApp::InitInstance() {
  CCommandLineInfo commandLine;
  ParseCommandLine(commandLine);
  CSectionDlg dialog;
  // `zeq FILE`, as a desktop's "open with" starts it: FILE is read as if chosen.
  if (!commandLine.m_strFileName.empty()) dialog.ReadAtStart(commandLine.m_strFileName);
  m_pMainWnd = &dialog;
  dialog.DoModal();
  m_pMainWnd = nullptr;  // the dialog goes with this scope
  return FALSE;          // no message loop of the application's own: the program ends
}

}  // namespace zeq
