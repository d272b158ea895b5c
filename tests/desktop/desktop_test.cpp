// The desktop opener: which addresses may reach the browser, and that a
// refused one never reaches the launcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/desktop.h"

namespace glz::test {
namespace {

TEST(Desktop, OnlyWebAddressesWithAHostAreOpened) {
  struct Case {
    const char* url;
    bool accepted;
  };
  // The scheme may be in capitals, but a host must follow the slashes, and a space or line break
  // anywhere refuses the address.
  const Case cases[] = {
      {"https://potter.example/Glazely/onlinehelp/", true},
      {"HTTP://potter.example", true},
      {"https://potter.example/gallery/filter/by/date-desc?dummy=12.5", true},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"file:///home/player/.ssh/id_rsa", false},
      {"javascript:alert(1)", false},
      {"ftp://potter.example", false},
      {"potter.example", false},
      {"https://potter.example/a b", false},
      {"https://potter.example/\n--help", false},
      {"", false},
  };
  std::vector<std::string> opened;
  Desktop::setSink([&](const std::string& target) {
    opened.push_back(target);
    return true;
  });
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(Desktop::isWebAddress(c.url), c.accepted);
    EXPECT_EQ(Desktop::openUrl(c.url), c.accepted);
    if (c.accepted) expected.push_back(c.url);
  }
  // Comparing whole lists also catches a refused address that got through, and shows that each
  // accepted one arrived once, in order and unaltered, the capital HTTP included.
  EXPECT_EQ(opened, expected);
  // The sink refers to the local list, so it is replaced before that list goes; the checks above
  // don't end the test early.
  Desktop::setSink({});
}

}  // namespace
}  // namespace glz::test
