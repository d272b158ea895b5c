#pragma once
// QNT_Note: a note that designers leave on a scene object for each other.
// It does nothing in the game.
#include <string>

#include "platform/core/engine.h"
#include "toolkit/qnt_enums.h"

namespace glz {

class QNT_Note : public Component {
  GLZ_COMPONENT(QNT_Note)
public:
  std::string _Text;
  ENoteType _Type = ENoteType::NONE;
};

}  // namespace glz
