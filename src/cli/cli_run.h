#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace zeq {

// Exit statuses of zeq-cli.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFileError = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitNoRegion = 3;

// The whole command-line tool: args without the program name.
int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err);

}  // namespace zeq
