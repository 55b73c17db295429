#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/cli_run.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

namespace {

// The streams carry bytes as they are: no CRLF for LF on output, and a drawing on standard
// input is read as a file is, with no end at a Ctrl-Z byte. Text goes out in UTF-8, so a
// console shows it in that code page; a pipe or a file gets the bytes either way.
void PrepareStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  DWORD mode = 0;
  if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) ||
      GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode)) {
    SetConsoleOutputCP(CP_UTF8);
  }
}

}  // namespace
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  PrepareStandardStreams();
#endif
  std::ios::sync_with_stdio(false);
  // The batch loop catches what a file throws; this is the last resort for the rest, so that
  // no exception ends the process without a word and the output so far is kept.
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return zeq::RunCli(args, std::cin, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    std::cout.flush();
    std::cerr << "zeq-cli: out of memory\n";
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << "zeq-cli: " << e.what() << "\n";
  }
  return zeq::kExitFileError;
}
