#pragma once

#include "model/section_model.h"
#include "platform/dialog.h"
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

  void ClearResults();
  void ShowResults(const SectionProperties& properties);

 private:
  void PaintMinimized();
  void PaintSection();

  SectionModel model_;
  HICON icon_;
};

}  // namespace zeq
