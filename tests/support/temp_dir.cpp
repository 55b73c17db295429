/*
 * Gives each test a scratch folder: SetUp creates it under a random name, Path and Write work
 * inside it, and TearDown deletes it.
 */
#include "support/temp_dir.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

namespace zeq::testing {

std::filesystem::path MakeUniqueTempDir(const std::string& prefix) {
  std::random_device seed;
  // Two draws fill the upper and lower halves of the seed.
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

void TempDirTest::SetUp() {
  // A parameterized suite's name holds a slash ("Rows/DamagedInputTest").
  std::string suite = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
  // Left in, the slash would name a parent folder that create_directory does not make.
  std::replace(suite.begin(), suite.end(), '/', '_');
  dir_ = MakeUniqueTempDir("zeq_" + suite);
}

void TempDirTest::TearDown() {
  // A folder that cannot be removed does not fail the test.
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::string TempDirTest::Path(const std::string& name) const { return (dir_ / name).string(); }

std::string TempDirTest::Write(const std::string& name, const std::string& bytes) const {
  const std::string path = Path(name);
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

}  // namespace zeq::testing
