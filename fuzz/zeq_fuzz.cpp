// libFuzzer entry: any bytes are a drawing file. A broken rule aborts, so that the fuzzer
// keeps the input that broke it; crashes, leaks, undefined behaviour, time-outs and memory
// beyond the limit are caught by the fuzzer and the sanitizers themselves.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pipeline_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string broken =
      zeq::fuzzing::CheckWholePipeline(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!broken.empty()) {
    std::fprintf(stderr, "zeq_fuzz: broken rule: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
