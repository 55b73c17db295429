// Time and peak memory of the read and compute commands on every damaged-input row, each in a
// fresh process so that one row's memory does not count for the next:
//
//   damaged_bounds [ROW...]        rows of the table (all when none is named)
//   damaged_bounds --file PATH...  any drawing files
//
// Prints one line per input: name, size, wall seconds, peak resident MiB. An input still
// running after 60 s is stopped and reported as failed. Exits with 1 when an input failed, or
// when one of at most 1 MiB took more than 2 s or more than 1 GiB.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/compute_section.h"
#include "app/load_section.h"
#include "app/toggle_region.h"
#include "damaged/damaged_inputs.h"
#include "properties/result_text.h"

namespace {

// What the dialog does with a file: read, toggle region 0, compute, texts. A reading that
// stops at an input limit has its defined result; one that cannot open or read has failed.
int RunCommands(const char* path) {
  auto model = std::make_unique<zeq::SectionModel>();
  const zeq::LoadStatus status = zeq::LoadSection(path, *model).status;
  if (status == zeq::LoadStatus::kCannotOpen || status == zeq::LoadStatus::kReadError ||
      status == zeq::LoadStatus::kOutOfMemory) {
    return 2;
  }
  zeq::ToggleRegion(*model, 0);
  const zeq::SectionProperties p = zeq::ComputeSection(*model);
  const std::string text = zeq::FormatClipboardText(p);
  return text.empty() ? 3 : 0;
}

struct Measured {
  double seconds = 0;
  double peakMiB = 0;
  int status = -1;
};

Measured MeasureInChild(const char* self, const std::string& path) {
  Measured m;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execl(self, self, "--run", path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return m;
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  m.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return m;
}

constexpr std::uintmax_t kBoundedSize = 1u << 20;
constexpr double kBoundSeconds = 2.0;
constexpr double kBoundMiB = 1024.0;

// Prints the line and tells whether the input kept within what it must.
bool Report(const std::string& name, std::uintmax_t bytes, const Measured& m) {
  const bool bounded = bytes <= kBoundedSize;
  const bool beyond = bounded && (m.seconds > kBoundSeconds || m.peakMiB > kBoundMiB);
  std::printf("%-34s %10.3f MB %8.3f s %8.1f MiB%s%s\n", name.c_str(),
              static_cast<double>(bytes) / 1e6, m.seconds, m.peakMiB,
              m.status == 0 ? "" : "  (failed)", beyond ? "  (beyond the bound)" : "");
  std::fflush(stdout);
  return m.status == 0 && !beyond;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc == 3 && std::strcmp(argv[1], "--run") == 0) {
    alarm(60);
    return RunCommands(argv[2]);
  }
  const char* self = "/proc/self/exe";
  const std::string me = fs::read_symlink(self).string();

  std::printf("%-34s %13s %10s %12s\n", "input", "size", "time", "peak memory");
  int broken = 0;
  if (argc >= 2 && std::strcmp(argv[1], "--file") == 0) {
    for (int i = 2; i < argc; ++i) {
      broken += !Report(fs::path(argv[i]).filename().string(), fs::file_size(argv[i]),
                        MeasureInChild(me.c_str(), argv[i]));
    }
    return broken == 0 ? 0 : 1;
  }

  const fs::path file = fs::temp_directory_path() / ("zeq_bounds_" + std::to_string(getpid()));
  for (const zeq::damaged::DamagedInput& row : zeq::damaged::DamagedInputs()) {
    bool wanted = argc < 2;
    for (int i = 1; i < argc; ++i) wanted = wanted || row.name == argv[i];
    if (!wanted) continue;
    {
      const std::string bytes = row.make();
      std::ofstream(file, std::ios::binary)
          .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    broken += !Report(row.name, fs::file_size(file), MeasureInChild(me.c_str(), file.string()));
  }
  fs::remove(file);
  return broken == 0 ? 0 : 1;
}
