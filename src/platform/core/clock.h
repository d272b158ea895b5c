#pragma once
// The engine clock, read by the game as Time::... . The frame loop advances it.
#include <cstdint>

namespace glz {

struct CalendarDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  bool operator==(const CalendarDate&) const = default;
};

class Time {
public:
  static float time();               // seconds since start, scaled, at the frame's start
  static float deltaTime();          // this frame's duration
  static float timeSinceLevelLoad(); // seconds since the current scene was loaded
  static float realtimeSinceStartup();
  static int64_t frameCount();
  static float timeScale();
  static void setTimeScale(float scale);

  // The local calendar date; tests may pin it.
  static CalendarDate today();
  static void pinToday(const CalendarDate* date);

  // Whether frames take the wall clock's time (the program without a fixed
  // frame time) rather than fixed steps (tests, scripted runs). Work that
  // may take a varying number of frames waits across frames only on a real
  // clock, so that runs with fixed steps stay the same frame for frame.
  static bool realClock();
  static void setRealClock(bool on);

  // Frame loop side.
  static void reset();
  static void beginFrame(float dt);
  static void markLevelLoad();
};

}  // namespace glz
