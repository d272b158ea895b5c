/*
 * Creates a uniquely named directory and deletes it with its contents.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace glz::test {

TempDir::TempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "glazely-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so path_ is set afterwards.
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace glz::test
