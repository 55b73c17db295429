// The built zeq-cli as a process: what its own standard input and output can do to it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "cli/cli_run.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEQ_TEST_HAS_ASAN 1
#endif
#endif

namespace zeq {
namespace {

using test_support::ChildResult;
using test_support::RunChild;

const std::string kIBeam = std::string(ZEQ_EXAMPLES_DIR) + "/ibeam_fillets.dxf";
const std::string kTube = std::string(ZEQ_EXAMPLES_DIR) + "/hollow_rectangle_bulges.dxf";

ChildResult RunZeq(std::vector<std::string> args, const std::function<void()>& prepare = {}) {
  args.insert(args.begin(), ZEQ_CLI_PATH);
  return RunChild(args, prepare);
}

// The same run in this process, as the reference for what the program prints.
std::string InProcessOutput(const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out, err;
  RunCli(args, in, out, err);
  return out.str();
}

void OpenAs(int fd, const char* path, int flags) {
  const int opened = ::open(path, flags);
  ::dup2(opened, fd);
  if (opened != fd) ::close(opened);
}

// Standard input that cannot be read is that file's error; the next file is still read.
TEST(CliProcess, UnreadableStandardInputIsAFileError) {
  const struct Row {
    const char* what;
    std::function<void()> prepare;
    const char* reason;
  } rows[] = {
      {"a directory", [] { OpenAs(0, "/", O_RDONLY | O_DIRECTORY); }, "Is a directory"},
      {"closed", [] { ::close(0); }, "Bad file descriptor"},
      {"write-only", [] { OpenAs(0, "/dev/null", O_WRONLY); }, "Bad file descriptor"},
  };
  const std::string tubeRow = InProcessOutput({"--csv", kTube});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const ChildResult run = RunZeq({"--csv", "-", kTube}, row.prepare);
    EXPECT_EQ(run.status, kExitFileError);
    EXPECT_EQ(run.err, std::string("zeq-cli: (standard input): cannot read: ") + row.reason + "\n");
    EXPECT_EQ(run.out, tubeRow);
  }
}

// A pipe named as a file (/dev/stdin here) has no size to read against: both readings take
// it whole and give what they give for the file itself.
TEST(CliProcess, PipeNamedAsAFile) {
  const std::string fixture = std::string(ZEQ_SOURCE_DIR) + "/tests/fixtures/cad/cad_two_parts.dxf";
  std::ifstream file(fixture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  const auto pipeIn = [&bytes] {
    int ends[2];
    if (::pipe(ends) != 0) ::_exit(99);
    if (::fork() == 0) {
      ::close(ends[0]);
      std::size_t done = 0;
      while (done < bytes.size()) {
        const ssize_t n = ::write(ends[1], bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      ::_exit(0);
    }
    ::close(ends[1]);
    ::dup2(ends[0], 0);
    ::close(ends[0]);
  };
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{}, std::vector<std::string>{"--cad"}}) {
    SCOPED_TRACE(options.empty() ? "default" : "--cad");
    std::vector<std::string> args = options, reference = options;
    args.push_back("/dev/stdin");
    reference.push_back(fixture);
    const ChildResult run = RunZeq(args, pipeIn);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, InProcessOutput(reference));
  }
}

TEST(CliProcess, WriteErrorsGiveOneLineAndTheirStatus) {
  const struct Row {
    const char* what;
    std::vector<std::string> args;
    std::function<void()> prepare;
    const char* reason;
  } rows[] = {
      {"/dev/full", {kIBeam}, [] { OpenAs(1, "/dev/full", O_WRONLY); }, "No space left on device"},
      {"/dev/full, a batch",
       {"--json", kIBeam, kTube, kIBeam},
       [] { OpenAs(1, "/dev/full", O_WRONLY); },
       "No space left on device"},
      {"/dev/full, the help",
       {"--help"},
       [] { OpenAs(1, "/dev/full", O_WRONLY); },
       "No space left on device"},
      // With SIGPIPE ignored, as under some supervisors, the write itself says EPIPE.
      {"a pipe without reader",
       {"--regions", kIBeam, kTube},
       [] {
         ::signal(SIGPIPE, SIG_IGN);
         int ends[2];
         if (::pipe(ends) != 0) ::_exit(126);
         ::close(ends[0]);
         ::dup2(ends[1], 1);
       },
       "Broken pipe"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const ChildResult run = RunZeq(row.args, row.prepare);
    EXPECT_EQ(run.status, kExitWriteError);
    EXPECT_EQ(run.err, std::string("zeq-cli: write error: ") + row.reason + "\n");
  }
}

// A file that exhausts the memory allowed: its error, and both neighbours' lines in full.
TEST(CliProcess, EndlessFileInTheMiddleOfABatch) {
#if defined(__SANITIZE_ADDRESS__) || defined(ZEQ_TEST_HAS_ASAN)
  GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit an address-space limit";
#endif
  const ChildResult run = RunZeq({"--json", kIBeam, "/dev/zero", kTube}, [] {
    const rlimit limit = {std::size_t{512} << 20, std::size_t{512} << 20};
    ::setrlimit(RLIMIT_AS, &limit);
  });
  EXPECT_EQ(run.status, kExitFileError);
  EXPECT_EQ(run.out, InProcessOutput({"--json", kIBeam}) + InProcessOutput({"--json", kTube}));
  EXPECT_EQ(run.err.rfind("zeq-cli: /dev/zero: ", 0), 0u) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

}  // namespace
}  // namespace zeq
