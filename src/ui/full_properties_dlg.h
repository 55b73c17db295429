#pragma once

#include <string>
#include <vector>

#include "dialog_template.h"
#include "platform/dialog.h"
#include "properties/result_fields.h"

namespace zeq {

// The "全部特性" window: every value of the full set, one row each with its symbol, name, value
// and unit, and a "复制" button that puts the list on the clipboard. Modal; it shows the
// results it was given and changes nothing.
class CFullPropertiesDlg : public CDialog {
 public:
  static constexpr int kIdCopy = 1100;
  // Control ids of row i: its symbol, name, value and unit.
  static constexpr int kIdFirstRow = 1200;
  static constexpr int kIdsPerRow = 4;

  CFullPropertiesDlg(const SectionResults& results, ResultFields fields, CWnd* parent);

  // The clipboard's text: one line per row, "symbol TAB name TAB value TAB unit", LF ended, in
  // code page 936 bytes.
  const std::string& ListText() const { return listText_; }

 protected:
  const MessageMap* GetMessageMap() const override;
  void OnCopy();

 private:
  std::vector<std::string> texts_;  // the controls' UTF-8 texts; fixed before controls_
  std::vector<ControlTemplate> controls_;
  DialogTemplate template_;
  std::string listText_;
};

}  // namespace zeq
