#pragma once

#include <string>

#include "app/load_section.h"

namespace zeq {

// The dialog's title after a read command, built on the template's caption so that it names
// what the view shows: "CAPTION - NAME (N个区域)", or "CAPTION - NAME (未找到封闭区域)" when the
// drawing gave no closed region, or "CAPTION - NAME (无法打开: reason)" when the file did not
// open. NAME is the file's name without its folder. A read that kept the previous drawing
// (a read error, a refused file) keeps the title it had, given as `current`; one that ran
// out of memory has emptied the drawing and gives the caption alone.
std::string SectionTitle(const std::string& caption, const std::string& current,
                         const std::string& path, const LoadResult& load, int regionCount);

// The last part of a path, the folder taken off; the whole path when it ends in a separator.
std::string FileNameOf(const std::string& path);

}  // namespace zeq
