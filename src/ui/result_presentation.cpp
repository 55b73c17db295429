// The compute command's delivery: the eleven result boxes and the clipboard text.

#include <array>
#include <charconv>

#include "platform/clipboard.h"
#include "properties/result_fields.h"
#include "properties/result_text.h"
#include "resource.h"
#include "section_dlg.h"

namespace zeq {
namespace {

// The shortest text that reads back as the same double (std::to_chars without a format).
std::string ShortestRoundTrip(double value) {
  std::array<char, 32> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace

void CSectionDlg::ShowResults(const SectionProperties& p) {
  // The boxes' ids run from IDC_AREA in the order of the field table. A box is about ten
  // characters wide, so its tooltip holds the whole value.
  int id = IDC_AREA;
  for (const ResultField& field : StandardResultFields()) {
    CWnd* box = GetDlgItem(id++);
    box->SetWindowText(FormatBoxText(field.Of(p)));
    box->SetToolTipText(ShortestRoundTrip(field.Of(p)));
  }

  // A clipboard held by someone else is skipped without a word; the boxes already show it.
  PutClipboardText(this, FormatClipboardText(p));
}

}  // namespace zeq
