#pragma once

#include "dialog_template.h"
#include "platform/wnd.h"

namespace zeq {

// A dialog built from a template of the program's resources. DoModal runs its own loop:
// every message the loop takes passes PreTranslateMessage, then the message map. The layout,
// the keyboard rules and the commands are the same on every desktop (dialog.cpp); the
// desktop's windows and loop are the backend's (qt/dialog.cpp).
class CDialog : public CWnd {
 public:
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  // A dialog of the program's own making: `dialogTemplate` must outlive the dialog.
  CDialog(const DialogTemplate& dialogTemplate, CWnd* parent);
  ~CDialog() override;

  // Creates the window, runs it until EndDialog, destroys the window; the EndDialog value,
  // or -1 when the template cannot be found.
  virtual INT_PTR DoModal();
  // Creates the window without a loop of its own (the caller's event processing runs it).
  BOOL Create();
  void DestroyWindow();
  void EndDialog(INT_PTR result);
  bool HasEnded() const { return ended_; }
  INT_PTR Result() const { return result_; }

  virtual BOOL OnInitDialog();
  BOOL PreTranslateMessage(MSG* msg) override;

  // Dialog units to pixels with the dialog font's base units.
  void MapDialogRect(RECT* rect) const;

 protected:
  virtual void DoDataExchange() {}
  virtual void OnOK();
  virtual void OnCancel();
  const MessageMap* GetMessageMap() const override;
  static const MessageMap* GetThisMessageMap();
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  BOOL CreateFromTemplate();
  // The backend's part. The dialog's own window with the template's caption, font and client
  // size, centred on the screen; it sets the base units.
  void CreateNativeWindow(const DialogTemplate& t);
  // A control's window at its rectangle (client pixels), after the previous tab stop.
  void CreateNativeControl(CWnd& control, const ControlTemplate& c, const RECT& rect,
                           CWnd* previousTabStop);
  void ShowNativeWindow();
  void RunModalLoop();
  // Hides the window and ends the modal loop, if one runs.
  void EndModalLoop();

  UINT templateId_;
  const DialogTemplate* template_ = nullptr;
  CWnd* parent_;
  bool ended_ = false;
  INT_PTR result_ = 0;
};

}  // namespace zeq
