// The open-file dialog's file types: the filter string's two choices, matched the Windows
// way (letter case ignored, "*.*" for every file), also in the desktop's own dialog.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/app.h"
#include "platform/file_dialog.h"
#include "platform/qt/qt_file_filter.h"

namespace zeq {
namespace {

constexpr const char* kFilter = "DXF文件 (*.DXF)|*.dxf|所有文件(*.*)|*.*||";

TEST(FileFilter, FilterStringGivesTwoChoices) {
  const std::vector<FileFilter> expected = {{"DXF文件 (*.DXF)", {"*.dxf"}},
                                            {"所有文件(*.*)", {"*.*"}}};
  EXPECT_EQ(ParseFileFilter(kFilter), expected);
  EXPECT_EQ(ParseFileFilter("Pictures|*.png; *.JPG|"),
            (std::vector<FileFilter>{{"Pictures", {"*.png", "*.JPG"}}}));
  EXPECT_TRUE(ParseFileFilter("").empty());
}

TEST(FileFilter, PatternsMatchAsOnWindows) {
  struct Case {
    const char* pattern;
    const char* name;
    bool shown;
  };
  const Case cases[] = {
      {"*.dxf", "part.dxf", true}, {"*.dxf", "PART.DXF", true},      {"*.dxf", "Beam.Dxf", true},
      {"*.dxf", ".dxf", true},     {"*.dxf", "part.dxf.bak", false}, {"*.dxf", "part.dwg", false},
      {"*.dxf", "dxf", false},     {"*.*", "Makefile", true},        {"*.*", "a.b.c", true},
      {"?.dxf", "a.DXF", true},    {"?.dxf", "ab.dxf", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesFilePattern(c.pattern, c.name), c.shown) << c.pattern << " " << c.name;
  }
  EXPECT_EQ(QtNamePattern("*.dxf"), QStringLiteral("*.[dD][xX][fF]"));
  EXPECT_EQ(QtNamePattern("*.*"), QStringLiteral("*"));
}

// The names the desktop's file dialog lists in the folder under the selected choice, sorted
// and joined by blanks. The folder is read and filtered in the background: the listing is
// taken once it holds the expected number of names, or after a bound of ten seconds.
std::string ListedNames(QFileDialog& dialog, const QString& folder, int expectedCount) {
  auto* model = dialog.findChild<QFileSystemModel*>();
  EXPECT_NE(model, nullptr);
  if (model == nullptr) return {};
  const QModelIndex root = model->index(folder);
  QElapsedTimer waited;
  waited.start();
  while (model->rowCount(root) != expectedCount && waited.elapsed() < 10000) {
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
  QStringList names;
  for (int row = 0; row < model->rowCount(root); ++row) {
    names << model->fileName(model->index(row, 0, root));
  }
  names.sort();
  return names.join(QLatin1Char(' ')).toStdString();
}

TEST(FileFilter, DesktopDialogShowsUpperCaseDxfFilesAndLabelsAsGiven) {
  EnsureDesktopApplication();
  std::string pattern = (std::filesystem::temp_directory_path() / "zeq-filter-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  for (const char* name : {"PART.DXF", "part.dxf", "Beam.Dxf", "notes.txt", "Makefile"}) {
    std::ofstream(pattern + "/" + name) << "0\n";
  }
  const QString folder = QString::fromStdString(pattern);

  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setOption(QFileDialog::HideNameFilterDetails, true);
  const QStringList filters = QtNameFilters(ParseFileFilter(kFilter));
  dialog.setNameFilters(filters);
  dialog.selectNameFilter(filters.value(0));
  dialog.setDirectory(folder);

  auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  ASSERT_NE(types, nullptr);
  ASSERT_EQ(types->count(), 2);
  EXPECT_EQ(types->itemText(0), QString::fromUtf8("DXF文件 (*.DXF)"));
  EXPECT_EQ(types->itemText(1), QString::fromUtf8("所有文件(*.*)"));

  EXPECT_EQ(ListedNames(dialog, folder, 3), "Beam.Dxf PART.DXF part.dxf");
  dialog.selectNameFilter(filters.value(1));
  EXPECT_EQ(ListedNames(dialog, folder, 5), "Beam.Dxf Makefile PART.DXF notes.txt part.dxf");

  std::error_code ignored;
  std::filesystem::remove_all(pattern, ignored);
}

}  // namespace
}  // namespace zeq
