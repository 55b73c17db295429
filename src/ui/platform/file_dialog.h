#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

namespace zeq {

class CWnd;

// One choice of the file type list: its label and its patterns.
struct FileFilter {
  std::string label;
  std::vector<std::string> patterns;
  friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

// Splits a filter string "label|patterns|label|patterns||" (patterns separated by ';').
std::vector<FileFilter> ParseFileFilter(std::string_view filter);

// Whether a file name matches a pattern the way the file dialog matches it: letter case
// does not count (so "*.dxf" also shows "PART.DXF"), and "*.*" means every file, with a
// dot in its name or not.
bool MatchesFilePattern(std::string_view pattern, std::string_view fileName);

// The open (or save) file dialog. Without OFN_FILEMUSTEXIST a typed name of a file that
// does not exist is accepted and returned.
class CFileDialog {
 public:
  CFileDialog(BOOL openFileDialog, const char* defaultExtension = nullptr,
              const char* fileName = nullptr, DWORD flags = OFN_HIDEREADONLY,
              const char* filter = nullptr, CWnd* parent = nullptr);

  // IDOK when a file was chosen, IDCANCEL otherwise.
  INT_PTR DoModal();
  std::string GetPathName() const { return path_; }

  bool IsOpenDialog() const { return open_; }
  const std::string& DefaultExtension() const { return defaultExtension_; }
  const std::string& InitialFileName() const { return fileName_; }
  DWORD Flags() const { return flags_; }
  const std::vector<FileFilter>& Filters() const { return filters_; }
  int FilterIndex() const { return filterIndex_; }  // 1-based, the first selected
  CWnd* Owner() const { return owner_; }

 private:
  bool open_;
  std::string defaultExtension_;
  std::string fileName_;
  DWORD flags_;
  std::vector<FileFilter> filters_;
  int filterIndex_ = 1;
  CWnd* owner_;
  std::string path_;
};

}  // namespace zeq
