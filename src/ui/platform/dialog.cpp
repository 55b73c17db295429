/*
 * Creates a dialog and its controls from a template, runs it modally or leaves it to the caller's
 * events, and turns keys and closing into commands. DoModal and Create share CreateFromTemplate;
 * Esc, Enter and the close message are sent as WM_COMMAND, so the message map leads them to OnOK,
 * OnCancel or a button's handler. Those end the dialog through EndDialog, whose value DoModal
 * returns.
 */
#include "platform/dialog.h"

#include "platform/app.h"
#include "platform/wnd_impl.h"
#include "view/dc.h"
#include "view/view_frame.h"

namespace zeq {

CDialog::CDialog(UINT templateId, CWnd* parent) : templateId_(templateId), parent_(parent) {
  impl_->isDialog = true;
}

CDialog::CDialog(const DialogTemplate& dialogTemplate, CWnd* parent)
    : templateId_(static_cast<UINT>(dialogTemplate.id)),
      template_(&dialogTemplate),
      parent_(parent) {
  impl_->isDialog = true;
}

CDialog::~CDialog() { DestroyWindow(); }

// Static, so that a derived class can name it as the base of its own map.
const MessageMap* CDialog::GetThisMessageMap() {
  static constexpr MessageMapEntry kEntries[] = {
      OnCommand<&CDialog::OnOK>(IDOK),
      OnCommand<&CDialog::OnCancel>(IDCANCEL),
  };
  static const MessageMap kMap{nullptr, kEntries};
  return &kMap;
}

const MessageMap* CDialog::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CDialog::CreateFromTemplate() {
  EnsureDesktopApplication();
  const DialogTemplate* t =
      template_ != nullptr ? template_ : FindDialogTemplate(static_cast<int>(templateId_));
  if (t == nullptr) return FALSE;
  // Removes a window left from an earlier creation, so the same object can be opened again with a
  // fresh result.
  DestroyWindow();
  ended_ = false;
  result_ = 0;

  impl_->style = t->style;
  CreateNativeWindow(*t);
  CenterWindow();  // a template at (0, 0) is centred when the dialog opens
  // Read after CreateNativeWindow, which sets the base units for the template's font.
  const DialogBaseUnits units{impl_->baseUnitX, impl_->baseUnitY};
  CWnd* previousTabStop = nullptr;
  for (const ControlTemplate& c : t->controls) {
    auto control = std::make_unique<CWnd>();
    WndImpl* ci = control->Impl();
    ci->id = c.id;
    ci->controlClass = c.controlClass;
    ci->style = c.style | WS_CHILD;
    ci->parent = this;
    CreateNativeControl(*control, c, ControlRect(c, units), previousTabStop);
    // The pointer stays valid when the control moves into children, since only its owner changes.
    if ((c.style & WS_TABSTOP) != 0) previousTabStop = control.get();
    impl_->children.push_back(std::move(control));
  }

  // Runs once all controls exist but before the window shows. FALSE leaves the focus where the
  // override put it.
  const BOOL focusFirst = OnInitDialog();
  if ((t->style & WS_VISIBLE) != 0) ShowNativeWindow();
  if (focusFirst) {
    for (const auto& child : impl_->children) {
      if ((child->Impl()->style & WS_TABSTOP) != 0 && child->IsWindowVisible()) {
        child->SetFocus();
        break;
      }
    }
  }
  return TRUE;
}

BOOL CDialog::Create() { return CreateFromTemplate(); }

INT_PTR CDialog::DoModal() {
  if (!CreateFromTemplate()) return -1;
  // OnInitDialog may already have called EndDialog; entering the loop then would wait for an end
  // that has passed.
  if (!ended_) RunModalLoop();
  DestroyWindow();
  return result_;
}

void CDialog::EndDialog(INT_PTR result) {
  // Result and flag are set before the loop is told to stop, so they are ready when DoModal
  // resumes.
  result_ = result;
  ended_ = true;
  EndModalLoop();
}

BOOL CDialog::OnInitDialog() {
  DoDataExchange();
  return TRUE;
}

void CDialog::OnOK() {
  // The exchange comes first, while the dialog has not ended; OnCancel skips it.
  DoDataExchange();
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN) return FALSE;
  // The dialog keyboard: Esc cancels; Enter presses the focused push button, or (no
  // button being the default one) ends the dialog with IDOK; F1 asks for help.
  switch (static_cast<int>(msg->wParam)) {
    case VK_ESCAPE:
      SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      return TRUE;
    case VK_RETURN: {
      CWnd* focus = GetFocus();
      // Only a button that is a direct child counts: Enter on a focused cancel button cancels,
      // while Enter in an edit field sends IDOK.
      if (focus != nullptr && focus->GetParent() == this && focus->GetClassName() == "Button") {
        SendMessage(WM_COMMAND,
                    MAKEWPARAM(static_cast<unsigned>(focus->GetDlgCtrlID()), BN_CLICKED),
                    reinterpret_cast<LPARAM>(focus));
      } else {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      }
      return TRUE;
    }
    case VK_F1:
      SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    // Closing goes through the cancel command instead of destroying the window, so an overridden
    // OnCancel also handles it.
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return 0;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}

void CDialog::MapDialogRect(RECT* rect) const {
  // A horizontal unit is a quarter of the base width, a vertical one an eighth of the base height:
  // with base units 8 and 16, 50 by 14 units become 100 by 28 pixels.
  rect->left = MulDiv(rect->left, impl_->baseUnitX, 4);
  rect->right = MulDiv(rect->right, impl_->baseUnitX, 4);
  rect->top = MulDiv(rect->top, impl_->baseUnitY, 8);
  rect->bottom = MulDiv(rect->bottom, impl_->baseUnitY, 8);
}

}  // namespace zeq
