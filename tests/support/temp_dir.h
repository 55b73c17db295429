#pragma once

#include <filesystem>
#include <string>

namespace zeq::testing {

// A new, empty folder under the system's temporary folder, whose name no other process uses
// at the same time, so that test runs side by side do not write into each other's files.
std::filesystem::path MakeUniqueTempDir(const std::string& prefix);

}  // namespace zeq::testing
