// How the dialog copes with a large drawing: reading a drawing of 10^5 segments through
// the read button (reader, flattening, assembly) and repainting the view that shows it.
// Runs under Qt's offscreen platform unless a display is chosen.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app.h"
#include "platform/file_dialog.h"
#include "platform/seams.h"
#include "resource.h"
#include "section_dlg.h"

namespace zeq {
namespace {

// The open-file dialog's answer is always the same drawing.
class FixedFile : public OpenFileSeam {
 public:
  INT_PTR Answer(const CFileDialog&, std::string* path) override {
    *path = file;
    return IDOK;
  }
  std::string file;
};

// A closed polygon of n LINE entities around a circle of radius 500.
std::string WritePolygon(int n) {
  const auto path =
      std::filesystem::temp_directory_path() / ("zeq-ui-bench-" + std::to_string(n) + ".dxf");
  std::ofstream out(path);
  out << "  0\nSECTION\n  2\nENTITIES\n";
  char line[200];
  const double step = 2 * M_PI / n;
  for (int i = 0; i < n; ++i) {
    const double a = i * step;
    const double b = (i + 1 == n) ? 0.0 : (i + 1) * step;
    std::snprintf(line, sizeof line,
                  "  0\nLINE\n  8\n0\n 10\n%.10f\n 20\n%.10f\n 11\n%.10f\n 21\n%.10f\n",
                  500 * std::cos(a), 500 * std::sin(a), 500 * std::cos(b), 500 * std::sin(b));
    out << line;
  }
  out << "  0\nENDSEC\n  0\nEOF\n";
  return path.string();
}

struct Session {
  explicit Session(int segments) {
    EnsureDesktopApplication();
    answer.file = WritePolygon(segments);
    SetOpenFileSeam(&answer);
    dialog.Create();
    ProcessPendingEvents();
  }
  ~Session() {
    SetOpenFileSeam(nullptr);
    std::filesystem::remove(answer.file);
  }
  void Read() {
    dialog.GetDlgItem(IDC_READ_DXF)->SendMessage(BM_CLICK);
    ProcessPendingEvents();
  }
  FixedFile answer;
  CSectionDlg dialog;
};

void BM_ReadDrawing(benchmark::State& state) {
  Session session(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    session.Read();
    benchmark::DoNotOptimize(session.dialog.Model().regionCount);
  }
  if (session.dialog.Model().regionCount != 1) state.SkipWithError("the polygon did not close");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadDrawing)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RepaintView(benchmark::State& state) {
  Session session(static_cast<int>(state.range(0)));
  session.Read();
  for (auto _ : state) {
    ClientImage image = session.dialog.CaptureClientArea();
    benchmark::DoNotOptimize(image.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RepaintView)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zeq

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
