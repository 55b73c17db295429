#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/cli_run.h"

int main(int argc, char** argv) {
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
