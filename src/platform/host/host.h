#pragma once
// The host application around the game: on a phone the app's activity that
// owns the adverts and a few publisher services, in the web build the page
// that hosts the canvas. The game calls it by method name with text
// arguments and never waits; the host answers later, when it answers at all,
// by sending a message to a scene object by name (Host::answer).
//
//   out  Host::call("GetCoinVideo");                                  an advert by its name
//        Host::call("SetEmail", {"Service Line", "setEmail", "-1"});  who asks, what to call back, a value
//   in   Host::answer("ADManager", "Video_CallBack");                 the video was watched
//        Host::answer("Service Line", "setEmail", "care");            the answer to that call
//
// The desktop has no host: nothing is installed, every call is dropped
// without a word and no answer ever comes, so controls that live on an
// answer stay hidden (present() is false). A host may implement any subset
// of the methods; a call it does not know, or that fails, is its own
// business and never reaches the game.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/message.h"

namespace glz {

class HostApp {
public:
  virtual ~HostApp() = default;
  // One call by method name. Must not throw; the result is not the game's.
  virtual void call(std::string_view method, const std::vector<std::string>& args) = 0;
};

class Host {
public:
  // Puts a host in place (null: none, as on the desktop). Not owned.
  static void install(HostApp* host);
  static bool present();
  // Hands the call to the host, when there is one; otherwise nothing.
  static void call(std::string_view method, std::initializer_list<std::string_view> args = {});
  // The host's answer: `method` sent to the active scene object named
  // `objectName` (and only that object). False when no such object exists.
  static bool answer(std::string_view objectName, std::string_view method, const MessageArg& arg = {});

  // A function of the page around the game, by its global name, with one
  // text (the web build: `window[function](text)`). False where there is no
  // page (the desktop) or the page has no such function; its result and its
  // failures are the page's own.
  using PageCaller = bool (*)(std::string_view function, std::string_view text);
  static void installPage(PageCaller caller);
  static bool callPage(std::string_view function, std::string_view text);
};

}  // namespace glz
