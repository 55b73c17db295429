#pragma once

// Inside the Qt backend (and its tests): the file type list as the Qt file dialog takes it,
// and its file list's columns in the program's language.

#include <QIdentityProxyModel>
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

// The file list's sizes and dates in the default locale, the program's: Qt's file model
// writes them in the system's ("718 bytes", "25 Dec"). Set as the file dialog's proxy model.
class LocalizedFileColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override;
};

}  // namespace zeq
