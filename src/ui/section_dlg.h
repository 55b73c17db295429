#pragma once

#include <string>

#include "app/section.h"
#include "model/section_model.h"
#include "platform/dialog.h"
#include "platform/drop_files.h"
#include "platform/icon.h"
#include "properties/section_properties.h"

namespace zeq {

class CFullPropertiesDlg;

// The main dialog: owns the section model for its whole life, reads a drawing, computes
// its properties, shows the section and lets the user choose the outer contours.
class CSectionDlg : public CDialog {
 public:
  explicit CSectionDlg(CWnd* parent = nullptr);
  ~CSectionDlg() override;

  // A file to read once the dialog is up, as if it had been chosen in the open-file dialog
  // (the program's command line).
  void ReadAtStart(std::string path) { startFile_ = std::move(path); }
  // The system menu's items: the reading with true curves (a check item), the window of the
  // full set and the reading as a CAD program shows the drawing (a check item).
  static constexpr UINT kIdExactCurves = 0x0010;
  static constexpr UINT kIdFullProperties = 0x0020;
  static constexpr UINT kIdCadReading = 0x0030;

  const SectionModel& Model() const { return section_.model; }
  const Section& CurrentSection() const { return section_; }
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

  void OnExactCurves();
  void OnCadReading();
  void OnFullProperties();

  // Runs the window of the full set; modal.
  virtual INT_PTR ShowFullProperties(CFullPropertiesDlg& window);

  void ClearResults();
  void ShowResults(const SectionProperties& properties);

 private:
  void PaintMinimized();
  void PaintSection();
  // The read command from the chosen file on: the open-file dialog's, the command line's,
  // a dropped file's and the re-read in the other way.
  void ReadDrawing(const std::string& path);
  // "精确曲线" is checked while it is chosen or implied by "按CAD图纸读取".
  void CheckReadingItems();

  Section section_;
  bool exact_ = false;  // the system menu's "精确曲线": off at start, never stored
  bool cad_ = false;    // "按CAD图纸读取", implying "精确曲线": off at start, never stored
  std::string path_;    // the file last read, for a re-read in the other way
  HICON icon_;
  std::string startFile_;
};

}  // namespace zeq
