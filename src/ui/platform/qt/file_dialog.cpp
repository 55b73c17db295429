#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>

#include "platform/app.h"
#include "platform/desktop.h"
#include "platform/qt/qt_bridge.h"
#include "platform/qt/qt_file_filter.h"

namespace zeq {
namespace {

// The desktop's open-file dialog (Qt's own, the same on every desktop), with its own loop.
class QtOpenFile : public OpenFileSeam {
 public:
  INT_PTR Answer(const CFileDialog& d, std::string* path) override {
    EnsureDesktopApplication();
    QWidget* parent = WidgetOf(d.Owner());
    QFileDialog dialog(parent,
                       d.IsOpenDialog() ? QString::fromUtf8("打开") : QString::fromUtf8("另存为"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setProxyModel(new LocalizedFileColumns(&dialog));
    dialog.setAcceptMode(d.IsOpenDialog() ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Without "file must exist", a typed name of a missing file is taken as it is.
    dialog.setFileMode((d.Flags() & OFN_FILEMUSTEXIST) != 0 ? QFileDialog::ExistingFile
                                                            : QFileDialog::AnyFile);
    const QStringList nameFilters = QtNameFilters(d.Filters());
    if (!nameFilters.isEmpty()) {
      dialog.setNameFilters(nameFilters);
      dialog.selectNameFilter(nameFilters.value(d.FilterIndex() - 1));
    }
    if (!d.DefaultExtension().empty()) dialog.setDefaultSuffix(ToQString(d.DefaultExtension()));
    if (!d.InitialFileName().empty()) dialog.selectFile(ToQString(d.InitialFileName()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return IDCANCEL;
    *path = FromQString(dialog.selectedFiles().first());
    return IDOK;
  }
};

}  // namespace

QVariant LocalizedFileColumns::data(const QModelIndex& index, int role) const {
  auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
  if (role != Qt::DisplayRole || files == nullptr || (index.column() != 1 && index.column() != 3)) {
    return QIdentityProxyModel::data(index, role);
  }
  const QFileInfo info = files->fileInfo(mapToSource(index));
  if (index.column() == 3) return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
  if (info.isDir()) return QIdentityProxyModel::data(index, role);  // a folder has no size
  return QLocale().formattedDataSize(info.size());
}

QString QtNamePattern(const std::string& pattern) {
  if (pattern == "*.*" || pattern == "*") return QStringLiteral("*");
  // Each letter as a class of both cases, so the dialog matches as the Windows pattern does.
  QString out;
  for (const QChar c : ToQString(pattern)) {
    if (c.isLetter() && c.toLower() != c.toUpper()) {
      out += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
    } else {
      out += c;
    }
  }
  return out;
}

QStringList QtNameFilters(const std::vector<FileFilter>& filters) {
  QStringList out;
  for (const FileFilter& f : filters) {
    QStringList patterns;
    for (const std::string& p : f.patterns) patterns << QtNamePattern(p);
    // The label is shown as it is (the dialog hides the pattern part it is given).
    out << ToQString(f.label) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
               QLatin1Char(')');
  }
  return out;
}

OpenFileSeam& DesktopOpenFile() {
  static QtOpenFile desktop;
  return desktop;
}

}  // namespace zeq
