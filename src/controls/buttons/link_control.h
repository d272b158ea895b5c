#pragma once
// LinkControl: a control that opens an address set by the build (help,
// more games, the web site). When none of its settings holds a web address
// it hides itself as it wakes, so no button leads nowhere.
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace glz {

class LinkControl : public Component {
  GLZ_COMPONENT(LinkControl)
public:
  std::vector<std::string> Settings;  // setting keys; any one with an address will do

  bool hasAddress() const;
  void awake() override;
};

}  // namespace glz
