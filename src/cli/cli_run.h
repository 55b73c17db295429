#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace zeq {

// Exit statuses of zeq-cli.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFileError = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitNoRegion = 3;
inline constexpr int kExitWriteError = 4;

// The whole command-line tool: args without the program name. Every write to out is checked;
// the first failure ends the run with one line on err and kExitWriteError.
int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err);

enum class StreamReadStatus { kOk, kReadError, kTooLarge };

struct StreamReadResult {
  StreamReadStatus status = StreamReadStatus::kOk;
  int errorNumber = 0;  // errno of the failed read, EIO when the stream gave none
};

// Reads the rest of in into bytes, in chunks, by at most maxBytes: one byte more is
// kTooLarge. A failing read is reported, never thrown.
StreamReadResult ReadStream(std::istream& in, std::size_t maxBytes, std::string& bytes);

}  // namespace zeq
