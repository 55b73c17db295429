#include "section_dlg.h"

#include "app/compute_section.h"
#include "app/load_section.h"
#include "app/toggle_region.h"
#include "full_properties_dlg.h"
#include "outer_contour_menu.h"
#include "platform/error_box.h"
#include "platform/file_dialog.h"
#include "platform/menu.h"
#include "platform/paint_dc.h"
#include "resource.h"
#include "view/section_view.h"

namespace zeq {
namespace {

// Whether the model now holds another drawing (none included). A reading that stopped part
// way, or a refused file, leaves the previous regions and so their picture.
bool DrawingReplaced(LoadStatus status) {
  return status == LoadStatus::kOk || status == LoadStatus::kCannotOpen ||
         status == LoadStatus::kOutOfMemory;
}

// The error box naming the file and the reason. A file that cannot be opened has simply
// given nothing, and a read error keeps the box it has always had.
void ReportLoadFailure(const std::string& path, const LoadResult& load) {
  switch (load.status) {
    case LoadStatus::kOk:
    case LoadStatus::kCannotOpen:
      return;
    case LoadStatus::kReadError:
      ReportFileReadError(path, load.errorNumber);
      return;
    default:
      AfxMessageBox(FileReadErrorText(path, 0) + "\n" + LoadFailureReason(load));
  }
}

}  // namespace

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
  CMenu* systemMenu = GetSystemMenu(FALSE);
  systemMenu->AppendMenu(MF_STRING | MF_UNCHECKED, kIdExactCurves, "精确曲线");
  systemMenu->AppendMenu(MF_STRING, kIdFullProperties, "全部特性...");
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
  if (section_.model.regionCount == 0) return;  // the hidden frame leaves the dialog's background
  CDC* dc = GetDC();
  dc->SetROP2(R2_COPYPEN);
  RECT frame;
  GetDlgItem(IDC_VIEW_FRAME)->GetWindowRect(&frame);
  ScreenToClient(&frame);
  DrawSection(*dc, section_.model, frame, section_.Curves());
  ReleaseDC(dc);
}

HICON CSectionDlg::OnQueryDragIcon() { return icon_; }

void CSectionDlg::OnReadDxf() {
  CFileDialog fileDialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY,
                         "DXF文件 (*.DXF)|*.dxf|所有文件(*.*)|*.*||");
  if (fileDialog.DoModal() != IDOK) return;

  ReadFile(fileDialog.GetPathName());
}

void CSectionDlg::ReadFile(const std::string& path) {
  LoadOptions options;
  options.regularFileOnly = true;
  options.exact = exact_;
  const LoadResult load = LoadSection(path, section_, options);
  // A folder, a device or a FIFO is refused before it is touched: the results stay too.
  if (load.status != LoadStatus::kNotRegularFile) ClearResults();
  if (DrawingReplaced(load.status)) {
    path_ = path;
    InvalidateRect(nullptr, TRUE);
  }
  ReportLoadFailure(path, load);
}

void CSectionDlg::OnExactCurves() {
  exact_ = !exact_;
  GetSystemMenu(FALSE)->CheckMenuItem(kIdExactCurves,
                                      MF_BYCOMMAND | (exact_ ? MF_CHECKED : MF_UNCHECKED));
  ClearResults();
  if (!path_.empty()) ReadFile(path_);
}

// As the compute command computes, with the full set beside the eleven; the window adds the
// torsion when it opens. The boxes are left as they are.
void CSectionDlg::OnFullProperties() {
  const SectionResults results = ComputeSectionResults(section_, std::nullopt);
  InvalidateRect(nullptr, TRUE);
  CFullPropertiesDlg window(section_, results, this);
  ShowFullProperties(window);
}

INT_PTR CSectionDlg::ShowFullProperties(CFullPropertiesDlg& window) { return window.DoModal(); }

void CSectionDlg::OnCompute() {
  const SectionProperties properties = ComputeSection(section_);
  ShowResults(properties);
  InvalidateRect(nullptr, TRUE);
}

void CSectionDlg::OnDefineShape() { COuterContourMenu(section_.model).TrackAtCursor(this); }

BOOL CSectionDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_COMMAND) {
    const int i = COuterContourMenu::RegionOfCommand(section_.model, LOWORD(msg->wParam));
    if (i >= 0) {
      ToggleRegion(section_, i);
      InvalidateRect(nullptr, TRUE);
      ClearResults();
    }
  }
  if (msg->message == WM_SYSCOMMAND) {
    if (msg->wParam == kIdExactCurves) OnExactCurves();
    if (msg->wParam == kIdFullProperties) OnFullProperties();
  }
  return CDialog::PreTranslateMessage(msg);
}

void CSectionDlg::ClearResults() {
  for (int id = IDC_AREA; id <= IDC_SY; ++id) GetDlgItem(id)->SetWindowText("");
}

}  // namespace zeq
