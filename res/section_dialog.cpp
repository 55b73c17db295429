// The main dialog's template: 444 x 261 dialog units, font 宋体 9 pt, 38 controls in
// creation order (which is also the tab order of the tab stops).

#include "dialog_template.h"
#include "resource.h"

namespace zeq {
namespace {

// Describes the main window as constant data: shared style sets feed a table of controls, the
// dialog record points at that table, and a lookup by id hands out the record. Nothing is built or
// copied at run time, so callers get pointers into static storage that stay valid and must not be
// freed.
constexpr DWORD kPushButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kEditBox =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
// WS_GROUP starts a new group at each label, and without WS_TABSTOP the Tab key passes over it.
// SS_LEFT is 0 and adds no bit, so test it through SS_TYPEMASK.
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
constexpr auto kButton = ControlClass::kButton;
constexpr auto kStatic = ControlClass::kStatic;
constexpr auto kEdit = ControlClass::kEdit;

// Order matters: moving a row changes the tab order, which is why the last button comes last
// although it sits at the top. Rows with IDC_STATIC share the id -1 and cannot be told apart by
// id. The view frame lacks WS_VISIBLE, so it starts hidden; its right edge, 7 + 321 = 328, meets
// the etched line. The widest labels end at 334 + 41 = 375, exactly where the edit boxes begin.
constexpr ControlTemplate kSectionControls[] = {
    {IDC_READ_DXF, kButton, "读入DXF...", kPushButton, 328, 7, 50, 14},
    {IDC_COMPUTE, kButton, "开始计算", kPushButton, 387, 26, 50, 14},
    {IDC_VIEW_FRAME, kStatic, "", WS_CHILD | SS_BLACKFRAME | SS_NOTIFY, 7, 7, 321, 247},
    {IDC_STATIC, kStatic, "", WS_CHILD | WS_VISIBLE | SS_ETCHEDVERT, 328, 7, 1, 247},
    {IDC_STATIC, kStatic, "截面积:", kLabel, 334, 63, 29, 8},
    {IDC_AREA, kEdit, "", kEditBox, 375, 59, 43, 14},
    {IDC_STATIC, kStatic, "cm2", kLabel, 422, 63, 13, 8},
    {IDC_STATIC, kStatic, "形心 x:", kLabel, 334, 81, 29, 8},
    {IDC_CENTROID_X, kEdit, "", kEditBox, 375, 77, 43, 14},
    {IDC_STATIC, kStatic, "cm", kLabel, 422, 81, 9, 8},
    {IDC_STATIC, kStatic, "形心 y:", kLabel, 334, 99, 29, 8},
    {IDC_CENTROID_Y, kEdit, "", kEditBox, 375, 95, 43, 14},
    {IDC_STATIC, kStatic, "cm", kLabel, 422, 99, 9, 8},
    {IDC_STATIC, kStatic, "惯性矩Ix:", kLabel, 334, 117, 37, 8},
    {IDC_IX, kEdit, "", kEditBox, 375, 113, 43, 14},
    {IDC_STATIC, kStatic, "cm4", kLabel, 422, 117, 13, 8},
    {IDC_STATIC, kStatic, "惯性矩Iy:", kLabel, 334, 135, 37, 8},
    {IDC_IY, kEdit, "", kEditBox, 375, 131, 43, 14},
    {IDC_STATIC, kStatic, "cm4", kLabel, 422, 135, 13, 8},
    {IDC_STATIC, kStatic, "抵抗矩Wx1:", kLabel, 334, 154, 41, 8},
    {IDC_WX1, kEdit, "", kEditBox, 375, 150, 43, 14},
    {IDC_STATIC, kStatic, "cm3", kLabel, 422, 154, 13, 8},
    {IDC_STATIC, kStatic, "抵抗矩Wx2:", kLabel, 334, 172, 41, 8},
    {IDC_WX2, kEdit, "", kEditBox, 375, 168, 43, 14},
    {IDC_STATIC, kStatic, "cm3", kLabel, 422, 172, 13, 8},
    {IDC_STATIC, kStatic, "抵抗矩Wy1:", kLabel, 334, 190, 41, 8},
    {IDC_WY1, kEdit, "", kEditBox, 375, 186, 43, 14},
    {IDC_STATIC, kStatic, "cm3", kLabel, 422, 190, 13, 8},
    {IDC_STATIC, kStatic, "抵抗矩Wy2:", kLabel, 334, 208, 41, 8},
    {IDC_WY2, kEdit, "", kEditBox, 375, 204, 43, 14},
    {IDC_STATIC, kStatic, "cm3", kLabel, 422, 208, 13, 8},
    {IDC_STATIC, kStatic, "面积矩Sx:", kLabel, 334, 226, 37, 8},
    {IDC_SX, kEdit, "", kEditBox, 375, 222, 43, 14},
    {IDC_STATIC, kStatic, "cm3", kLabel, 422, 226, 13, 8},
    {IDC_STATIC, kStatic, "面积矩Sy:", kLabel, 334, 244, 37, 8},
    {IDC_SY, kEdit, "", kEditBox, 375, 240, 43, 14},
    {IDC_STATIC, kStatic, "cm3", kLabel, 422, 244, 13, 8},
    {IDC_DEFINE_SHAPE, kButton, "定义图形", kPushButton, 387, 7, 50, 14},
};

// Dialog units scale with the font, so changing the face or size resizes the whole layout.
constexpr DialogTemplate kSectionDialog{
    IDD_SECTION_DIALOG,
    "ZEQ - 截面质量特性计算",
    0,
    0,
    444,
    261,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    WS_EX_APPWINDOW,
    "宋体",
    9,
    kSectionControls,
};

}  // namespace

const DialogTemplate* FindDialogTemplate(int id) {
  return id == IDD_SECTION_DIALOG ? &kSectionDialog : nullptr;
}

}  // namespace zeq
