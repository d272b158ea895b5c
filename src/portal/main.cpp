/*
 * Passes the arguments, without the program's name, to portalMain and returns its result.
 */
#include <string>
#include <vector>

#include "portal/portal_main.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return glz::portal::portalMain(args);
}
