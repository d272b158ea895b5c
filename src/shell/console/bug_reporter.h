#pragma once
// Raport: a problem report as XML, written the way the pot record is (the
// declaration, the two schema namespaces, one element per set field in
// declaration order; a text never set is left out). BugReporter makes a
// fresh one and logs its text.
#include <optional>
#include <string>

namespace glz {

struct Raport {
  int bugID = 0;
  std::optional<std::string> name;
  std::optional<std::string> model;
  std::optional<std::string> systemName;
  std::optional<std::string> systemVersion;

  // The XML text; texts are escaped, characters outside ASCII written as
  // character references so the text decodes as ASCII.
  std::string toXml() const;
};

class BugReporter {
public:
  // A new report with default values as XML text (also logged).
  static std::string GenerateRaport();
};

}  // namespace glz
