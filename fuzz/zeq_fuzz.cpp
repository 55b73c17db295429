// libFuzzer entry: any bytes are a drawing file. A broken rule aborts, so that the fuzzer
// keeps the input that broke it; crashes, leaks, undefined behaviour and memory beyond the
// limit are caught by the fuzzer and the sanitizers themselves.
//
// Slow inputs are timed here, not by libFuzzer's -timeout: its alarm handler allocates, and an
// alarm that strikes inside the sanitizer's allocator waits on the allocator's own lock for
// ever, so the job hangs. With ZEQ_FUZZ_SLOW_SECONDS set, an input that took longer is written
// to ZEQ_FUZZ_SLOW_DIR as "timeout-<hash>", where the run judges it in the release build. A
// run that never ends is still ended by the caller's outer time limit.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pipeline_check.h"

namespace {

// FNV-1a: a stable name for the input's file.
std::uint64_t NameHash(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

void KeepSlowInput(std::string_view bytes, double seconds) {
  const char* limit = std::getenv("ZEQ_FUZZ_SLOW_SECONDS");
  const char* dir = std::getenv("ZEQ_FUZZ_SLOW_DIR");
  if (limit == nullptr || dir == nullptr || seconds <= std::atof(limit)) return;
  char name[32];
  std::snprintf(name, sizeof name, "timeout-%016llx",
                static_cast<unsigned long long>(NameHash(bytes)));
  const std::string path = std::string(dir) + "/" + name;
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  std::fprintf(stderr, "zeq_fuzz: slow input (%.1f s) kept as %s\n", seconds, path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto start = std::chrono::steady_clock::now();
  const std::string broken = zeq::fuzzing::CheckWholePipeline(bytes);
  if (!broken.empty()) {
    std::fprintf(stderr, "zeq_fuzz: broken rule: %s\n", broken.c_str());
    std::abort();
  }
  KeepSlowInput(bytes,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return 0;
}
