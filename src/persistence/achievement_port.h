#pragma once
// The achievement facade as the store sees it: a place to submit an
// achievement id. Absent (null) when the scene has no facade.
#include <string_view>

#include "platform/core/registered_port.h"

namespace glz {

class AchievementPort : public RegisteredPort<AchievementPort> {
public:
  virtual void SubmitAchievement(std::string_view achievementID) = 0;

protected:
  AchievementPort() = default;
  ~AchievementPort() override = default;
};

}  // namespace glz
