// The open-file dialog's file types: the filter string's two choices, matched the Windows
// way (letter case ignored, "*.*" for every file), also in the desktop's own dialog.

#include <gtest/gtest.h>
#include <utime.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app.h"
#include "platform/file_dialog.h"
#include "platform/qt/qt_file_filter.h"
#include "support/temp_dir.h"

namespace zeq {
namespace {

constexpr const char* kFilter = "DXF文件 (*.DXF)|*.dxf|所有文件(*.*)|*.*||";

TEST(FileFilter, FilterStringGivesTwoChoices) {
  const std::vector<FileFilter> expected = {{"DXF文件 (*.DXF)", {"*.dxf"}},
                                            {"所有文件(*.*)", {"*.*"}}};
  EXPECT_EQ(ParseFileFilter(kFilter), expected);
  // A semicolon separates patterns within one choice, the blank after it is dropped, the letter
  // case is kept, and a single closing bar is enough.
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
  // The name ".dxf" shows that a star may match nothing, and "part.dxf.bak" that a pattern has to
  // cover the whole name. A question mark takes exactly one character, so "ab.dxf" fails, while
  // "*.*" does not ask for a dot.
  const Case cases[] = {
      {"*.dxf", "part.dxf", true}, {"*.dxf", "PART.DXF", true},      {"*.dxf", "Beam.Dxf", true},
      {"*.dxf", ".dxf", true},     {"*.dxf", "part.dxf.bak", false}, {"*.dxf", "part.dwg", false},
      {"*.dxf", "dxf", false},     {"*.*", "Makefile", true},        {"*.*", "a.b.c", true},
      {"?.dxf", "a.DXF", true},    {"?.dxf", "ab.dxf", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesFilePattern(c.pattern, c.name), c.shown) << c.pattern << " " << c.name;
  }
  // Qt's wildcard match can heed letter case, so each letter becomes a set of both forms: d turns
  // into [dD]. "*.*" has to become "*", since Qt would otherwise demand a dot and hide "Makefile".
  EXPECT_EQ(QtNamePattern("*.dxf"), QStringLiteral("*.[dD][xX][fF]"));
  EXPECT_EQ(QtNamePattern("*.*"), QStringLiteral("*"));
}

// The names the desktop's file dialog lists in the folder under the selected choice, sorted
// and joined by blanks. The folder is read and filtered in the background: the listing is
// taken once it holds the expected number of names, or after a bound of ten seconds.
std::string ListedNames(QFileDialog& dialog, const QString& folder, int expectedCount) {
  auto* model = dialog.findChild<QFileSystemModel*>();
  // EXPECT with a separate return, because gtest's ASSERT macros work only in functions that
  // return void.
  EXPECT_NE(model, nullptr);
  if (model == nullptr) return {};
  const QModelIndex root = model->index(folder);
  QElapsedTimer waited;
  waited.start();
  while (model->rowCount(root) != expectedCount && waited.elapsed() < 10000) {
    // A short event loop instead of a sleep: the model takes in its background results through
    // events on this thread, so a plain sleep would hold them up. If the count is not reached in
    // time, the names found so far are returned and the caller's comparison fails.
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
  QStringList names;
  for (int row = 0; row < model->rowCount(root); ++row) {
    names << model->fileName(model->index(row, 0, root));
  }
  // The default sort heeds letter case and puts capitals first, which is why "PART.DXF" comes
  // before "notes.txt" in the expected lists.
  names.sort();
  return names.join(QLatin1Char(' ')).toStdString();
}

TEST(FileFilter, DesktopDialogShowsUpperCaseDxfFilesAndLabelsAsGiven) {
  // Qt needs its application object before the first widget is built.
  EnsureDesktopApplication();
  const std::string dir = testing::MakeUniqueTempDir("zeq-filter").string();
  for (const char* name : {"PART.DXF", "part.dxf", "Beam.Dxf", "notes.txt", "Makefile"}) {
    std::ofstream(dir + "/" + name) << "0\n";
  }
  const QString folder = QString::fromStdString(dir);

  QFileDialog dialog;
  // Qt's own dialog is needed here, since a native one has no child model or combo box to find.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  // This option makes Qt drop the pattern list from the labels it shows. The "(*.DXF)" that
  // belongs to the label itself must survive that, as the item texts below check.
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

  // The error_code overload does not throw on a file system error, so a failed clean-up does not
  // fail the test.
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

// The file list's size and date columns in Chinese, from the file's own size and time.
TEST(FileFilter, FileListSizesAndDatesAreChinese) {
  EnsureDesktopApplication();
  const std::string folder = testing::MakeUniqueTempDir("zeq-columns").string();
  const std::string file = folder + "/part.dxf";
  // No line end is written, so the file is exactly 718 bytes long.
  std::ofstream(file) << std::string(718, 'x');
  std::tm local{};
  // Years count from 1900 and months from 0, so month 11 is December. The daylight saving flag of
  // -1 below leaves that decision to mktime.
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 25;
  local.tm_hour = 8;
  local.tm_min = 30;
  local.tm_isdst = -1;
  const utimbuf times{std::mktime(&local), std::mktime(&local)};
  ASSERT_EQ(utime(file.c_str(), &times), 0);

  QFileSystemModel files;
  // Setting the root starts the reading in the background, hence the wait before the row count is
  // asserted.
  const QModelIndex root = files.setRootPath(QString::fromStdString(folder));
  QElapsedTimer waited;
  waited.start();
  while (files.rowCount(root) != 1 && waited.elapsed() < 10000) {
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
  ASSERT_EQ(files.rowCount(root), 1);
  LocalizedFileColumns columns;
  columns.setSourceModel(&files);
  // The localized model wraps the file model, so the file's index is mapped first; columns 1 and 3
  // of the same row are then its size and its modification date.
  const QModelIndex row = columns.mapFromSource(files.index(0, 0, root));
  EXPECT_EQ(columns.index(row.row(), 1, row.parent()).data().toString().toStdString(), "718 字节");
  EXPECT_EQ(columns.index(row.row(), 3, row.parent()).data().toString().toStdString(),
            "2026/12/25 08:30");

  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace zeq
