/*
 * Runs a program to its end and collects its exit status and output. Both streams go to temporary
 * files instead of pipes, so the parent can wait first and read afterwards without a full pipe
 * blocking the child.
 */
#include "child_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace zeq::test_support {
namespace {

std::string ReadAndRemove(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ::unlink(path.c_str());
  return text;
}

int TempFile(std::string& path) {
  std::string pattern = (std::filesystem::temp_directory_path() / "zeq_child_XXXXXX").string();
  const int fd = ::mkstemp(pattern.data());
  // mkstemp has replaced the X's in place, so only now is the name known.
  path = pattern;
  return fd;
}

}  // namespace

ChildResult RunChild(const std::vector<std::string>& argv, const std::function<void()>& prepare) {
  std::string outPath, errPath;
  const int outFd = TempFile(outPath), errFd = TempFile(errPath);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, 0);
    ::dup2(outFd, 1);
    ::dup2(errFd, 2);
    // Running after the redirections lets prepare override them.
    if (prepare) prepare();
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(outFd);
  ::close(errFd);
  ChildResult result;
  int status = 0;
  // A child killed by a signal keeps status at -1, while a failed exec gives 127.
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    result.status = WEXITSTATUS(status);
  }
  result.out = ReadAndRemove(outPath);
  result.err = ReadAndRemove(errPath);
  return result;
}

}  // namespace zeq::test_support
