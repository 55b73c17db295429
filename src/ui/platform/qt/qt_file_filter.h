#pragma once

// Inside the Qt backend (and its tests): the file type list as the Qt file dialog takes it.

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "platform/file_dialog.h"

namespace zeq {

// "*.dxf" -> "*.[dD][xX][fF]"; "*.*" -> "*".
QString QtNamePattern(const std::string& pattern);
// "label (pattern pattern)" per choice.
QStringList QtNameFilters(const std::vector<FileFilter>& filters);

}  // namespace zeq
