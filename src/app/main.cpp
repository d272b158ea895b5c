// The glazely program: a pottery game.
#include <iostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/options.h"
#include "platform/core/heap.h"

// The parse error is tested before help, so `--help --bogus` prints the error and the usage to
// stderr and returns 64, not 0.
int main(int argc, char** argv) {
  glz::heap::returnLargeBlocksToSystem();
  std::vector<std::string> args(argv + 1, argv + argc);
  glz::ParseResult parsed = glz::parseCommandLine(args);
  if (!parsed.error.empty()) {
    std::cerr << "glazely: " << parsed.error << "\n" << glz::usageText();
    return 64;
  }
  if (parsed.options.help) {
    std::cout << glz::usageText();
    return 0;
  }
  return glz::runApp(parsed.options);
}
