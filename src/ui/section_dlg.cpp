#include "section_dlg.h"

#include "contour/arc_flattening.h"
#include "contour/region_assembly.h"
#include "dxf/dxf_reader.h"
#include "platform/error_box.h"
#include "platform/file_dialog.h"
#include "platform/paint_dc.h"
#include "resource.h"
#include "view/section_view.h"

namespace zeq {

CSectionDlg::CSectionDlg(CWnd* parent)
    : CDialog(IDD_SECTION_DIALOG, parent), icon_(LoadIcon(IDI_MAIN_ICON)) {}

CSectionDlg::~CSectionDlg() = default;

const MessageMap* CSectionDlg::GetMessageMap() const {
  static constexpr MessageMapEntry kEntries[] = {
      OnMessage<&CSectionDlg::OnPaint>(WM_PAINT),
      OnMessage<&CSectionDlg::OnQueryDragIcon>(WM_QUERYDRAGICON),
      OnCommand<&CSectionDlg::OnReadDxf>(IDC_READ_DXF),
      OnCommand<&CSectionDlg::OnCompute>(IDC_COMPUTE),
      OnCommand<&CSectionDlg::OnDefineShape>(IDC_DEFINE_SHAPE),
  };
  static const MessageMap kMap{CDialog::GetThisMessageMap(), kEntries};
  return &kMap;
}

BOOL CSectionDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
  SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
  return TRUE;  // the focus goes to the first tab stop, the read button
}

void CSectionDlg::OnPaint() {
  if (IsIconic()) {
    PaintMinimized();
    return;
  }
  CDialog::OnPaint();
  PaintSection();
}

// The icon, centred in the client area, on the erased background.
void CSectionDlg::PaintMinimized() {
  CPaintDC dc(this);
  SendMessage(WM_ICONERASEBKGND, dc.GetSafeHdc(), 0);
  const int cxIcon = GetSystemMetrics(SM_CXICON);
  const int cyIcon = GetSystemMetrics(SM_CYICON);
  RECT rect;
  GetClientRect(&rect);
  const int x = (rect.Width() - cxIcon + 1) / 2;
  const int y = (rect.Height() - cyIcon + 1) / 2;
  dc.DrawIcon(x, y, icon_);
}

void CSectionDlg::PaintSection() {
  if (model_.regionCount == 0) return;  // the hidden frame leaves the dialog's background
  CDC* dc = GetDC();
  dc->SetROP2(R2_COPYPEN);
  RECT frame;
  GetDlgItem(IDC_VIEW_FRAME)->GetWindowRect(&frame);
  ScreenToClient(&frame);
  DrawSection(*dc, model_, frame);
  ReleaseDC(dc);
}

HICON CSectionDlg::OnQueryDragIcon() { return icon_; }

void CSectionDlg::OnReadDxf() {
  CFileDialog fileDialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY,
                         "DXF文件 (*.DXF)|*.dxf|所有文件(*.*)|*.*||");
  if (fileDialog.DoModal() != IDOK) return;

  model_.endpoints.SetSize(0);
  model_.segments.SetSize(0);
  model_.arcs.SetSize(0);
  ClearResults();

  const std::string path = fileDialog.GetPathName();
  const DxfReadResult read = ReadDxf(path, model_);
  // A failed read stops the command: the previous regions stay, and the error box names the
  // file. A file that cannot be opened has simply given nothing, and the command goes on.
  if (read.status == DxfReadStatus::kReadError) {
    ReportFileReadError(path, read.errorNumber);
    return;
  }
  FlattenArcs(model_);
  BuildRegions(model_);
  InvalidateRect(nullptr, TRUE);
}

void CSectionDlg::OnCompute() {
  const SectionProperties properties = ComputeProperties(model_);
  ShowResults(properties);
  InvalidateRect(nullptr, TRUE);
}

void CSectionDlg::ClearResults() {
  for (int id = IDC_AREA; id <= IDC_SY; ++id) GetDlgItem(id)->SetWindowText("");
}

}  // namespace zeq
