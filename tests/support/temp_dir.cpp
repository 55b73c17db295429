#include "support/temp_dir.h"

#include <random>
#include <stdexcept>
#include <system_error>

namespace zeq::testing {

std::filesystem::path MakeUniqueTempDir(const std::string& prefix) {
  std::random_device seed;
  std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path dir = base / (prefix + "_" + std::to_string(random()));
    std::error_code ec;
    // create_directory is false for a folder that exists: another process took the name.
    if (std::filesystem::create_directory(dir, ec)) return dir;
  }
  throw std::runtime_error("no unique temporary folder for " + prefix);
}

}  // namespace zeq::testing
