/*
 * Collects what a file dialog should show and gets the answer from the installed seam or, without
 * one, from the desktop. The constructor copies its strings, null ones as empty, and parses the
 * filter once; DoModal then passes the whole dialog to the answering side, together with the path
 * to fill in.
 */
#include "platform/file_dialog.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/desktop.h"
#include "platform/seams.h"

namespace zeq {
namespace {

// Trims spaces and drops empty pieces: "*.dxf; *.dwg;" gives "*.dxf" and "*.dwg".
std::vector<std::string> SplitPatterns(std::string_view patterns) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= patterns.size()) {
    // Without a further ';' find gives npos, which min turns into the end; start then becomes size
    // + 1 and the loop stops.
    const std::size_t end = std::min(patterns.find(';', start), patterns.size());
    std::string_view one = patterns.substr(start, end - start);
    while (!one.empty() && one.front() == ' ') one.remove_prefix(1);
    while (!one.empty() && one.back() == ' ') one.remove_suffix(1);
    if (!one.empty()) out.emplace_back(one);
    start = end + 1;
  }
  return out;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Glob matching with '*' and '?', letter case ignored.
bool Glob(std::string_view p, std::string_view s) {
  // starP and starS hold the last '*' and where its match ends in the name. On a mismatch the star
  // takes one more character and matching resumes behind it: for "*.dxf" and "a.b.dxf", 'd' fails
  // against 'b', and the star grows until it covers "a.b".
  std::size_t pi = 0, si = 0, starP = std::string_view::npos, starS = 0;
  while (si < s.size()) {
    if (pi < p.size() && (p[pi] == '?' || Lower(p[pi]) == Lower(s[si]))) {
      ++pi;
      ++si;
    } else if (pi < p.size() && p[pi] == '*') {
      starP = pi++;
      starS = si;
    } else if (starP != std::string_view::npos) {
      pi = starP + 1;
      si = ++starS;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

}  // namespace

std::vector<FileFilter> ParseFileFilter(std::string_view filter) {
  std::vector<FileFilter> out;
  std::size_t pos = 0;
  // Pairs of label and patterns; an empty label (the "||" at the end) closes the list.
  while (pos < filter.size()) {
    const std::size_t labelEnd = filter.find('|', pos);
    // A last label with no '|' after it has no patterns and is dropped.
    if (labelEnd == std::string_view::npos || labelEnd == pos) break;
    const std::size_t patternEnd = std::min(filter.find('|', labelEnd + 1), filter.size());
    out.push_back({std::string(filter.substr(pos, labelEnd - pos)),
                   SplitPatterns(filter.substr(labelEnd + 1, patternEnd - labelEnd - 1))});
    // For "All|*.*||" the label ends at 3 and the patterns at 7, so pos becomes 8, where the next
    // '|' makes an empty label.
    pos = patternEnd + 1;
  }
  return out;
}

bool MatchesFilePattern(std::string_view pattern, std::string_view fileName) {
  if (pattern == "*.*" || pattern == "*") return true;
  return Glob(pattern, fileName);
}

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExtension, const char* fileName,
                         DWORD flags, const char* filter, CWnd* parent)
    : open_(openFileDialog != FALSE),
      defaultExtension_(defaultExtension != nullptr ? defaultExtension : ""),
      fileName_(fileName != nullptr ? fileName : ""),
      flags_(flags),
      filters_(filter != nullptr ? ParseFileFilter(filter) : std::vector<FileFilter>{}),
      owner_(parent != nullptr ? parent : AfxGetMainWnd()) {}

INT_PTR CFileDialog::DoModal() {
  // Cleared first, so a path from an earlier run does not linger.
  path_.clear();
  OpenFileSeam* seam = CurrentOpenFileSeam();
  return (seam != nullptr ? *seam : DesktopOpenFile()).Answer(*this, &path_);
}

}  // namespace zeq
