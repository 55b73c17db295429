// The compute command's delivery: the eleven result boxes and the clipboard text.

#include "platform/clipboard.h"
#include "properties/result_fields.h"
#include "properties/result_text.h"
#include "resource.h"
#include "section_dlg.h"

namespace zeq {

void CSectionDlg::ShowResults(const SectionProperties& p) {
  // The boxes' ids run from IDC_AREA in the order of the field table.
  int id = IDC_AREA;
  for (const ResultField& field : StandardResultFields()) {
    GetDlgItem(id++)->SetWindowText(FormatBoxText(field.Of(p)));
  }

  // A clipboard held by someone else is skipped without a word; the boxes already show it.
  PutClipboardText(this, FormatClipboardText(p));
}

}  // namespace zeq
