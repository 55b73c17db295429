/*
 * Turns a set of result fields into a dialog template made at run time, along with a tab-separated
 * copy of the same rows for the clipboard. The constructors choose the fields and values, and
 * Build does the rest: it fills texts_, then controls_ pointing into those texts, then template_
 * viewing controls_. The window is created later from that chain, so none of the three may change
 * after Build.
 */
#include "full_properties_dlg.h"

#include <cmath>

#include "app/code_page.h"
#include "platform/clipboard.h"
#include "platform/wait_cursor.h"
#include "properties/result_text.h"

#ifdef ZEQ_WITH_TORSION
#include "torsion/section_torsion.h"
#endif

namespace zeq {
namespace {

constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
constexpr DWORD kPushButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefPushButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;

// Row layout in dialog units: the columns' left edges and widths, the row pitch.
constexpr int kColumnX[] = {7, 49, 103, 159};
// With the left edges above, each column ends 2 units before the next one starts (7 + 40 = 47,
// then 49), and the last ends at 185, which leaves a right margin of 7 in the width of 192.
constexpr int kColumnWidth[] = {40, 52, 54, 26};
constexpr int kTop = 7;
constexpr int kRowPitch = 10;
constexpr int kWidth = 192;

// The value as the result boxes show it, without their padding; nothing for a value that is
// not there (the torsion of a section that could not be meshed).
std::string ValueText(double value) {
  if (!std::isfinite(value)) return {};
  const std::string box = FormatBoxText(value);
  // substr throws if the box text holds nothing but spaces, so this relies on a finite value
  // always being formatted with some visible character.
  return box.substr(box.find_first_not_of(' '));
}

}  // namespace

// The fields are read only while Build runs; their texts are copied, and fields_ stays empty.
CFullPropertiesDlg::CFullPropertiesDlg(const SectionResults& results, ResultFields fields,
                                       CWnd* parent)
    : CDialog(template_, parent) {
  Build(results, fields, {});
}

CFullPropertiesDlg::CFullPropertiesDlg(const Section& section, const SectionResults& results,
                                       CWnd* parent)
    : CDialog(template_, parent) {
  const ResultFields full = FullResultFields(results.full.mass.has_value());
  fields_.assign(full.begin(), full.end());
  // A copy, so that the torsion values can be filled in without touching the caller's results.
  SectionResults shown = results;
  std::string note;
#ifdef ZEQ_WITH_TORSION
  {
    const CWaitCursor wait;
    const SectionTorsion torsion = ComputeSectionTorsion(section);
    // Taken over even after a failure: the torsion rows are still listed, those without a finite
    // value being blank, and the note gives the reason.
    shown.torsion = torsion.properties;
    // 扭转特性无法计算 (the torsion cannot be computed): the library's reason follows.
    if (!torsion.failure.empty()) note = "扭转特性无法计算: " + torsion.failure;
  }
  const ResultFields rows = TorsionResultFields();
  fields_.insert(fields_.end(), rows.begin(), rows.end());
#else
  (void)section;
#endif
  Build(shown, fields_, note);
}

void CFullPropertiesDlg::Build(const SectionResults& results, ResultFields fields,
                               const std::string& note) {
  // Four texts per row and one for the note: 12 rows reserve 49. A short string can keep its
  // characters inside the object, so a move would leave the pointers dangling.
  texts_.reserve(fields.size() * kIdsPerRow + 1);  // no reallocation: controls_ hold c_str()s
  for (const ResultField& field : fields) {
    const std::string value = ValueText(field.Of(results));
    texts_.emplace_back(field.key);
    texts_.push_back(Cp936ToUtf8(std::string(field.NameCp936())));
    texts_.push_back(value);
    texts_.emplace_back(field.unit);
    // The name goes in as code page 936 bytes here, while texts_ gets it as UTF-8 for the
    // controls.
    listText_ += std::string(field.key) + '\t' + std::string(field.NameCp936()) + '\t' + value +
                 '\t' + std::string(field.unit) + '\n';
  }
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    // Index 9 is row 2, column 1: id 1209, x = 49, y = 7 + 2 * 10 = 27.
    const int row = static_cast<int>(i) / kIdsPerRow;
    const int column = static_cast<int>(i) % kIdsPerRow;
    controls_.push_back({kIdFirstRow + static_cast<int>(i), ControlClass::kStatic,
                         texts_[i].c_str(), kLabel, kColumnX[column], kTop + row * kRowPitch,
                         kColumnWidth[column], 8});
  }
  int bottom = kTop + static_cast<int>(fields.size()) * kRowPitch;
  if (!note.empty()) {
    // Uses the one slot reserved beyond the rows, so the pointers taken above stay valid.
    texts_.push_back(note);
    controls_.push_back({kIdTorsionNote, ControlClass::kStatic, texts_.back().c_str(), kLabel,
                         kColumnX[0], bottom, kWidth - 2 * kColumnX[0], 8});
    bottom += kRowPitch;
  }
  // With 12 rows, bottom is 127 without a note and 137 with one, so the buttons start at 131 or
  // 141.
  const int buttonsY = bottom + 4;
  controls_.push_back(
      {IDOK, ControlClass::kButton, "确定", kDefPushButton, kWidth - 57, buttonsY, 50, 14});
  controls_.push_back(
      {kIdCopy, ControlClass::kButton, "复制", kPushButton, kWidth - 111, buttonsY, 50, 14});
  // Assigned last because it views controls_: another push_back could reallocate the array under
  // the view.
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
  // Linked to the dialog's own map, where IDOK and IDCANCEL are found when this one has no entry.
  static const MessageMap kMap{CDialog::GetThisMessageMap(), kEntries};
  return &kMap;
}

// As the compute command's clipboard text: a clipboard held by someone else is skipped.
void CFullPropertiesDlg::OnCopy() { PutClipboardText(this, listText_); }

}  // namespace zeq
