#pragma once
// ADManager: the bridge to the host's adverts. A request names the advert
// (the name is also the host method called) and may leave an action to run
// when the host reports a rewarded video as watched (Video_CallBack, a
// message to the object "ADManager"). Only the advert requested last can
// pay: a callback that arrives after another request runs that request's
// action, if it has one. An action runs once: a second callback for the same
// request pays nothing.
//
// Without a host (the desktop, tests) every request is dropped: no advert,
// no reward. The bridge lives for the whole run (it survives scene loads).
#include <array>
#include <functional>
#include <string_view>

#include "platform/core/engine.h"

namespace glz {

class ADManager : public Component {
  GLZ_COMPONENT(ADManager)
public:
  enum class ADName {
    None = 0,          // never shown; a request with it does nothing
    MainBtnAD = 1,     // every press in the main menu
    ExitShopAD = 2,    // leaving the shop
    GetCoinVideo = 3,  // the shop's free coins: rewarded
    FiringAD = 4,      // firing starts
    PaintAD = 5,       // every press while painting
    AuctionAD = 6,     // every press in the auction
    StartAD = 7,       // the start-up screen's start button
  };
  static constexpr int kADNames = 8;
  static constexpr const char* kObjectName = "ADManager";
  using Action = std::function<void()>;

  static inline ADManager* instance = nullptr;
  static inline ADName currentAD = ADName::None;
  static inline std::array<Action, kADNames> callBackDictionary{};

  // The host method of an advert ("" for None or an unknown value).
  static std::string_view Name(ADName ad);

  // Requests an advert; `callBack` (may be empty) replaces its action.
  static void ShowAD(ADName adName, Action callBack = {});
  // The raw host call by name.
  static void ShowAD(std::string_view adName);
  static void SetCallBack(ADName adName, Action callBack);
  static ADManager& Instance();
  static ADName CurrentAD() { return currentAD; }
  static ADManager& CreateInstance();
  static void InitCallBacks();

  // The host's answer: the rewarded video of the current request was watched.
  void Video_CallBack();

  ADManager();
  ~ADManager() override;
  void start() override;

private:
  bool made_by_request_ = false;
};

// ADMaker: requests one advert at a chosen moment: on its object's first
// frame, whenever it is enabled, or when "OnClick" reaches it (a button's
// message).
class ADMaker : public Component {
  GLZ_COMPONENT(ADMaker)
public:
  enum class ADShowPoint { AtStart = 0, WhenEnabled = 1, WhenClicked = 2 };
  ADShowPoint ShowTime = ADShowPoint::AtStart;
  ADManager::ADName AD = ADManager::ADName::None;

  void OnClick();
  void start() override;
  void onEnable() override;
};

}  // namespace glz
