#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zeq::testing {

// A new, empty folder under the system's temporary folder, whose name no other process uses
// at the same time, so that test runs side by side do not write into each other's files.
std::filesystem::path MakeUniqueTempDir(const std::string& prefix);

// A fixture whose every test has a folder of its own from MakeUniqueTempDir, named after the
// test suite and removed with all it holds after the test.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The path of NAME in the folder.
  std::string Path(const std::string& name) const;
  // Writes BYTES to NAME in the folder, as they are; its path.
  std::string Write(const std::string& name, const std::string& bytes) const;

  std::filesystem::path dir_;
};

}  // namespace zeq::testing
