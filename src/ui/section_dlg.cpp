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
#include "platform/wait_cursor.h"
#include "resource.h"
#include "section_title.h"
#include "view/section_view.h"

namespace zeq {
namespace {

// Whether the model now holds another drawing (none included). A reading that stopped part
// way, or a refused file, leaves the previous regions and so their picture.
bool DrawingReplaced(LoadStatus status) {
  return status == LoadStatus::kOk || status == LoadStatus::kCannotOpen ||
         status == LoadStatus::kOutOfMemory;
}

// Posted once the dialog is up, for the file of the command line.
constexpr UINT WM_READ_AT_START = WM_APP + 1;

// The reason of a reading the program stopped itself, in the dialog's language.
const char* StopReason(LoadStatus status) {
  switch (status) {
    case LoadStatus::kLineTooLong:
      return "行过长";
    case LoadStatus::kFileTooLarge:
      return "文件过大";
    case LoadStatus::kNotRegularFile:
      return "不是普通文件";
    case LoadStatus::kOutOfMemory:
      return "内存不足";
    default:
      return "";
  }
}

// The error box naming the file and the reason. A file that cannot be opened has simply
// given nothing (the title says so), and a read error keeps the box it has always had.
void ReportLoadFailure(const std::string& path, const LoadResult& load) {
  switch (load.status) {
    case LoadStatus::kOk:
    case LoadStatus::kCannotOpen:
      return;
    case LoadStatus::kReadError:
      ReportFileReadError(path, load.errorNumber);
      return;
    default:
      AfxMessageBox(FileReadErrorText(path, 0) + "\n" + StopReason(load.status));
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
      OnMessage<&CSectionDlg::OnReadAtStart>(WM_READ_AT_START),
      OnMessage<&CSectionDlg::OnDropFiles>(WM_DROPFILES),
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
  systemMenu->AppendMenu(MF_STRING | MF_UNCHECKED, kIdCadReading, "按CAD图纸读取");
  DragAcceptFiles();
  // Read once the dialog shows, so that the reading has its window and its wait cursor.
  if (!startFile_.empty()) PostMessage(WM_READ_AT_START);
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
  if (section_.cad) {
    const CadSection& cad = section_.cadSection;
    DrawSection(*dc, section_.model, frame,
                CadPicture{&cad.drawing, &cad.loops, cad.originX, cad.originY});
  } else {
    DrawSection(*dc, section_.model, frame, section_.Curves());
  }
  ReleaseDC(dc);
}

HICON CSectionDlg::OnQueryDragIcon() { return icon_; }

void CSectionDlg::OnReadDxf() {
  CFileDialog fileDialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY,
                         "DXF文件 (*.DXF)|*.dxf|所有文件(*.*)|*.*||");
  if (fileDialog.DoModal() != IDOK) return;
  ReadDrawing(fileDialog.GetPathName());
}

void CSectionDlg::OnReadAtStart() { ReadDrawing(startFile_); }

// One file dropped anywhere on the dialog is read; a drop of several is not taken.
void CSectionDlg::OnDropFiles(HDROP drop) {
  const std::string path = DragQueryFileCount(drop) == 1 ? DragQueryFile(drop, 0) : "";
  DragFinish(drop);
  if (!path.empty()) ReadDrawing(path);
}

// Reads the file into the section in the current way (the system menu's "精确曲线" and
// "按CAD图纸读取") and shows what it gave.
void CSectionDlg::ReadDrawing(const std::string& path) {
  LoadResult load;
  {
    CWaitCursor wait;
    UpdateWindow();  // what the closed file dialog uncovered, before a read that may be long
    LoadOptions options;
    options.regularFileOnly = true;
    options.exact = exact_ || cad_;
    options.cad = cad_;
    load = LoadSection(path, section_, options);
    // A folder, a device or a FIFO is refused before it is touched: the results stay too.
    if (load.status != LoadStatus::kNotRegularFile) ClearResults();
    if (DrawingReplaced(load.status)) {
      path_ = path;
      InvalidateRect(nullptr, TRUE);
    }
    const DialogTemplate* t = FindDialogTemplate(IDD_SECTION_DIALOG);
    SetWindowText(
        SectionTitle(t->caption, GetWindowText(), path, load, section_.model.regionCount));
  }
  ReportLoadFailure(path, load);
}

void CSectionDlg::CheckReadingItems() {
  CMenu* systemMenu = GetSystemMenu(FALSE);
  systemMenu->CheckMenuItem(kIdExactCurves,
                            MF_BYCOMMAND | (exact_ || cad_ ? MF_CHECKED : MF_UNCHECKED));
  systemMenu->CheckMenuItem(kIdCadReading, MF_BYCOMMAND | (cad_ ? MF_CHECKED : MF_UNCHECKED));
}

void CSectionDlg::OnExactCurves() {
  exact_ = !exact_;
  CheckReadingItems();
  ClearResults();
  if (!path_.empty()) ReadDrawing(path_);
}

void CSectionDlg::OnCadReading() {
  cad_ = !cad_;
  CheckReadingItems();
  ClearResults();
  if (!path_.empty()) ReadDrawing(path_);
}

// As the compute command computes, with the full set beside the eleven; the boxes are left
// as they are.
void CSectionDlg::OnFullProperties() {
  CWaitCursor wait;
  const SectionResults results = ComputeSectionResults(section_, std::nullopt);
  InvalidateRect(nullptr, TRUE);
  CFullPropertiesDlg window(results, FullResultFields(false), this);
  ShowFullProperties(window);
}

INT_PTR CSectionDlg::ShowFullProperties(CFullPropertiesDlg& window) { return window.DoModal(); }

void CSectionDlg::OnCompute() {
  CWaitCursor wait;
  const SectionProperties properties = ComputeSection(section_);
  ShowResults(properties);
  InvalidateRect(nullptr, TRUE);
}

void CSectionDlg::OnDefineShape() { COuterContourMenu(section_.model).TrackAtCursor(this); }

BOOL CSectionDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_COMMAND) {
    const int i = COuterContourMenu::RegionOfCommand(section_.model, LOWORD(msg->wParam));
    if (i >= 0) {
      CWaitCursor wait;
      ToggleRegion(section_, i);
      InvalidateRect(nullptr, TRUE);
      ClearResults();
    }
  }
  if (msg->message == WM_SYSCOMMAND) {
    if (msg->wParam == kIdExactCurves) OnExactCurves();
    if (msg->wParam == kIdFullProperties) OnFullProperties();
    if (msg->wParam == kIdCadReading) OnCadReading();
  }
  return CDialog::PreTranslateMessage(msg);
}

void CSectionDlg::ClearResults() {
  for (int id = IDC_AREA; id <= IDC_SY; ++id) {
    GetDlgItem(id)->SetWindowText("");
    GetDlgItem(id)->SetToolTipText("");  // an empty box has no value to show whole
  }
}

}  // namespace zeq
