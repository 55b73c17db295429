#pragma once

// Resource identifiers of the program: its dialog, controls, icon and menu commands.

namespace zeq {

inline constexpr int IDD_SECTION_DIALOG = 102;
inline constexpr int IDI_MAIN_ICON = 128;

inline constexpr int IDC_VIEW_FRAME = 1000;
inline constexpr int IDC_READ_DXF = 1001;
inline constexpr int IDC_COMPUTE = 1002;
inline constexpr int IDC_AREA = 1003;
inline constexpr int IDC_CENTROID_X = 1004;
inline constexpr int IDC_CENTROID_Y = 1005;
inline constexpr int IDC_IX = 1006;
inline constexpr int IDC_IY = 1007;
inline constexpr int IDC_WX1 = 1008;
inline constexpr int IDC_WX2 = 1009;
inline constexpr int IDC_WY1 = 1010;
inline constexpr int IDC_WY2 = 1011;
inline constexpr int IDC_SX = 1012;
inline constexpr int IDC_SY = 1013;
inline constexpr int IDC_DEFINE_SHAPE = 1014;
inline constexpr int IDC_STATIC = -1;

// The outer-contour menu: one command per region, from this id up.
inline constexpr int ID_REGION_FIRST = 6000;

}  // namespace zeq
