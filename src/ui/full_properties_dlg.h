#pragma once

#include <string>
#include <vector>

#include "app/section.h"
#include "dialog_template.h"
#include "platform/dialog.h"
#include "properties/result_fields.h"

namespace zeq {

// The "全部特性" window: every value of the full set, one row each with its symbol, name, value
// and unit, and a "复制" button that puts the list on the clipboard. Modal; it shows the
// results it was given, or computes the torsion rows when it opens, and changes nothing.
class CFullPropertiesDlg : public CDialog {
 public:
  static constexpr int kIdCopy = 1100;
  // Control ids of row i: its symbol, name, value and unit.
  static constexpr int kIdFirstRow = 1200;
  static constexpr int kIdsPerRow = 4;

  // Below the rows, when the torsion could not be computed: why not.
  static constexpr int kIdTorsionNote = 1101;

  CFullPropertiesDlg(const SectionResults& results, ResultFields fields, CWnd* parent);
  // The full set of `results`, then the torsion rows of the section's regions as they stand,
  // computed here under the wait cursor; a build without the torsion library shows the full
  // set alone.
  CFullPropertiesDlg(const Section& section, const SectionResults& results, CWnd* parent);

  // The clipboard's text: one line per row, "symbol TAB name TAB value TAB unit", LF ended, in
  // code page 936 bytes.
  const std::string& ListText() const { return listText_; }

 protected:
  const MessageMap* GetMessageMap() const override;
  void OnCopy();

 private:
  void Build(const SectionResults& results, ResultFields fields, const std::string& note);

  std::vector<ResultField> fields_;  // the rows, when the window chose them itself
  std::vector<std::string> texts_;   // the controls' UTF-8 texts; fixed before controls_
  std::vector<ControlTemplate> controls_;
  DialogTemplate template_;
  std::string listText_;
};

}  // namespace zeq
