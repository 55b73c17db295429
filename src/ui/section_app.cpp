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
  CSectionDlg dialog;
  m_pMainWnd = &dialog;
  dialog.DoModal();
  m_pMainWnd = nullptr;  // the dialog goes with this scope
  return FALSE;          // no message loop of the application's own: the program ends
}

}  // namespace zeq
