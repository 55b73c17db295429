#pragma once

#include <string>

#include "model/section_model.h"
#include "platform/dialog.h"
#include "platform/drop_files.h"
#include "platform/icon.h"
#include "properties/section_properties.h"

namespace zeq {

// The main dialog: owns the section model for its whole life, reads a drawing, computes
// its properties, shows the section and lets the user choose the outer contours.
class CSectionDlg : public CDialog {
 public:
  explicit CSectionDlg(CWnd* parent = nullptr);
  ~CSectionDlg() override;

  const SectionModel& Model() const { return model_; }
  // A file to read once the dialog is up, as if it had been chosen in the open-file dialog
  // (the program's command line).
  void ReadAtStart(std::string path) { startFile_ = std::move(path); }
  HICON Icon() const { return icon_; }

  BOOL OnInitDialog() override;
  // Acts on a chosen item of the outer-contour menu, then hands the message on.
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  // No control is bound to a member; the result boxes are never read back.
  void DoDataExchange() override {}
  const MessageMap* GetMessageMap() const override;

  void OnPaint();
  HICON OnQueryDragIcon();
  void OnReadDxf();
  void OnCompute();
  void OnDefineShape();
  void OnReadAtStart();
  void OnDropFiles(HDROP drop);

  void ClearResults();
  void ShowResults(const SectionProperties& properties);

 private:
  void PaintMinimized();
  void PaintSection();
  // The read command from the chosen file on: the open-file dialog's, the command line's
  // and a dropped file's.
  void ReadDrawing(const std::string& path);

  SectionModel model_;
  HICON icon_;
  std::string startFile_;
};

}  // namespace zeq
