// kinlist-cmd: the command interpreter that kinlist starts to carry out its
// batch files. Only the arguments are handled here.

#include <cstring>
#include <exception>
#include <iostream>
#include <string_view>

#include "cmd/interpreter.h"

namespace {

constexpr const char* usage_text =
    "kinlist-cmd: the command interpreter of kinlist. It runs a batch file line by\n"
    "line in the current directory and then ends; it starts no other program.\n"
    "\n"
    "Usage: kinlist-cmd /c BATCHFILE\n"
    "       kinlist-cmd --help\n"
    "\n"
    "Commands of a batch file (the command word in any letter case):\n"
    "  dir PATTERN > FILE   write the list of the files matching PATTERN into FILE\n"
    "  copy SOURCE TARGET   copy SOURCE byte for byte to TARGET\n"
    "  del NAME             delete the files that NAME names\n"
    "PATTERN and NAME may hold the wildcards * and ?. Any other line is reported\n"
    "and passed over.\n"
    "\n"
    "Exit status: 0 when every line ran, 1 when the batch file could not be read\n"
    "or a line failed, 2 for a usage error.\n";

// "/c" in either letter case: a COMSPEC setting or a batch may write the
// switch either way.
bool is_run_switch(std::string_view argument) { return argument == "/c" || argument == "/C"; }

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::cout << usage_text;
    return std::cout.flush() ? 0 : 1;
  }
  if (argc != 3 || !is_run_switch(argv[1])) {
    if (argc > 1) std::cerr << "kinlist-cmd: expected /c and the name of a batch file\n\n";
    std::cerr << usage_text;
    return 2;
  }
  try {
    return kinlist::run_batch_file(argv[2], std::cerr) ? 0 : 1;
  } catch (const std::exception& failure) {
    std::cerr << "kinlist-cmd: " << failure.what() << '\n';
    return 1;
  }
}
