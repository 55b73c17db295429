#include "full_properties_dlg.h"

#include "app/code_page.h"
#include "platform/clipboard.h"
#include "properties/result_text.h"

namespace zeq {
namespace {

constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
constexpr DWORD kPushButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefPushButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;

// Row layout in dialog units: the columns' left edges and widths, the row pitch.
constexpr int kColumnX[] = {7, 49, 103, 159};
constexpr int kColumnWidth[] = {40, 52, 54, 26};
constexpr int kTop = 7;
constexpr int kRowPitch = 10;
constexpr int kWidth = 192;

// The value as the result boxes show it, without their padding.
std::string ValueText(double value) {
  const std::string box = FormatBoxText(value);
  return box.substr(box.find_first_not_of(' '));
}

}  // namespace

CFullPropertiesDlg::CFullPropertiesDlg(const SectionResults& results, ResultFields fields,
                                       CWnd* parent)
    : CDialog(template_, parent) {
  texts_.reserve(fields.size() * kIdsPerRow);
  for (const ResultField& field : fields) {
    const std::string value = ValueText(field.Of(results));
    texts_.emplace_back(field.key);
    texts_.push_back(Cp936ToUtf8(std::string(field.NameCp936())));
    texts_.push_back(value);
    texts_.emplace_back(field.unit);
    listText_ += std::string(field.key) + '\t' + std::string(field.NameCp936()) + '\t' + value +
                 '\t' + std::string(field.unit) + '\n';
  }
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    const int row = static_cast<int>(i) / kIdsPerRow;
    const int column = static_cast<int>(i) % kIdsPerRow;
    controls_.push_back({kIdFirstRow + static_cast<int>(i), ControlClass::kStatic,
                         texts_[i].c_str(), kLabel, kColumnX[column], kTop + row * kRowPitch,
                         kColumnWidth[column], 8});
  }
  const int buttonsY = kTop + static_cast<int>(fields.size()) * kRowPitch + 4;
  controls_.push_back(
      {IDOK, ControlClass::kButton, "确定", kDefPushButton, kWidth - 57, buttonsY, 50, 14});
  controls_.push_back(
      {kIdCopy, ControlClass::kButton, "复制", kPushButton, kWidth - 111, buttonsY, 50, 14});
  template_ =
      DialogTemplate{0,
                     "全部特性",
                     0,
                     0,
                     kWidth,
                     buttonsY + 21,
                     WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                     0,
                     "宋体",
                     9,
                     controls_};
}

const MessageMap* CFullPropertiesDlg::GetMessageMap() const {
  static constexpr MessageMapEntry kEntries[] = {
      OnCommand<&CFullPropertiesDlg::OnCopy>(kIdCopy),
  };
  static const MessageMap kMap{CDialog::GetThisMessageMap(), kEntries};
  return &kMap;
}

// As the compute command's clipboard text: a clipboard held by someone else is skipped.
void CFullPropertiesDlg::OnCopy() { PutClipboardText(this, listText_); }

}  // namespace zeq
