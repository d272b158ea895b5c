#pragma once
// The workshop against the real glazely-portal program, started on a free
// loopback port with the test's secrets; the game's settings name it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow/flow_fixture.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "portal/portal_process.h"

namespace glz::test {

class OnlineTest : public FlowTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the portal and points the game's services at it.
  void startPortal();
  // Points the game's services at `base` (the portal's or another server's).
  static void useServices(const std::string& base);
  // Collection pots with a thumbnail each, the last one shown first.
  static void storePots(const std::vector<int>& slots);
  static std::string guidOf(int slot) { return "9d0c1e2f-0000-4000-8000-00000000000" + std::to_string(slot % 10); }
  // Publishes the collection pot `slot` straight to the portal (its record
  // and thumbnail, as the game's upload sends them); false when refused.
  bool publish(int slot, const std::string& name);
  // Today's date in UTC (the portal's days) and the days after it.
  static CalendarDate utcDay(int daysFromToday = 0);
  // A GET through the game's own client, run in frames; the body ("" on failure).
  std::string fetch(const std::string& url, int* status = nullptr);
  // Runs frames until `done` holds (at most `s` seconds); false when it never did.
  bool runUntil(const std::function<bool()>& done, float s);
  std::unique_ptr<LogCapture> logs;
  Connection<> polling;  // requests advance in the test's frames

  std::unique_ptr<PortalProcess> portal;
};

}  // namespace glz::test
