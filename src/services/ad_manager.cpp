/*
 * Sends advert requests to the host by name and runs the action left with a request when the host
 * reports the video watched. The action table, the current advert and the instance pointer are
 * static, so every bridge object shares them. ShowAD stores the advert and its action before
 * calling the host, so even an immediate answer finds them. ADMaker only chooses the moment of a
 * request and leaves no action.
 */
#include "services/ad_manager.h"

#include "platform/host/host.h"

namespace glz {

GLZ_REGISTER(ADManager, Component) { t.method("Video_CallBack", &ADManager::Video_CallBack); }

GLZ_REGISTER(ADMaker, Component) {
  t.field("ShowTime", &ADMaker::ShowTime);
  t.field("AD", &ADMaker::AD);
  t.method("OnClick", &ADMaker::OnClick);
}

std::string_view ADManager::Name(ADName ad) {
  switch (ad) {
    case ADName::MainBtnAD: return "MainBtnAD";
    case ADName::ExitShopAD: return "ExitShopAD";
    case ADName::GetCoinVideo: return "GetCoinVideo";
    case ADName::FiringAD: return "FiringAD";
    case ADName::PaintAD: return "PaintAD";
    case ADName::AuctionAD: return "AuctionAD";
    case ADName::StartAD: return "StartAD";
    case ADName::None: break;
  }
  return "";
}

ADManager::ADManager() {
  // The first bridge built becomes the shared one; a later duplicate leaves the pointer alone, and
  // the destructor clears it only for its owner.
  if (!instance) instance = this;
}

ADManager::~ADManager() {
  if (instance == this) instance = nullptr;
}

void ADManager::start() {
  if (instance != this) return;
  // A bridge placed in a scene starts with an empty table; one made by a
  // request keeps the action that request left (wiping it here would lose
  // a reward asked for in the bridge's first frame).
  if (!made_by_request_) InitCallBacks();
  GameObject::dontDestroyOnLoad(&gameObject());
}

void ADManager::InitCallBacks() { callBackDictionary.fill(Action{}); }

ADManager& ADManager::CreateInstance() {
  GameObject& obj = GameObject::create(kObjectName);
  auto& bridge = obj.addComponent<ADManager>();
  bridge.made_by_request_ = true;
  InitCallBacks();
  return bridge;
}

ADManager& ADManager::Instance() {
  if (instance) return *instance;
  if (GameObject* existing = GameObject::find(kObjectName))
    if (auto* bridge = existing->getComponent<ADManager>()) return *bridge;
  return CreateInstance();
}

void ADManager::ShowAD(ADName adName, Action callBack) {
  const std::string_view name = Name(adName);
  // Stops None and unknown values before the name reaches the host or the value is used as an
  // index below.
  if (name.empty()) return;
  // Has to come before the action is stored, because creating the bridge empties the table.
  Instance();
  currentAD = adName;
  callBackDictionary[size_t(adName)] = std::move(callBack);
  ShowAD(name);
}

void ADManager::ShowAD(std::string_view adName) { Host::call(adName); }

void ADManager::SetCallBack(ADName adName, Action callBack) {
  const size_t i = size_t(adName);
  if (i < callBackDictionary.size()) callBackDictionary[i] = std::move(callBack);
}

void ADManager::Video_CallBack() {
  const size_t i = size_t(currentAD);
  if (i >= callBackDictionary.size() || !callBackDictionary[i]) return;
  // Taken out before it runs: the same watched video pays once.
  Action action = std::move(callBackDictionary[i]);
  // A moved-from std::function is not guaranteed to be empty, so the slot is cleared explicitly.
  // Doing it before the call keeps any new action that the running one stores for the same advert.
  callBackDictionary[i] = {};
  action();
}

void ADMaker::OnClick() {
  if (ShowTime == ADShowPoint::WhenClicked) ADManager::ShowAD(AD);
}

void ADMaker::start() {
  if (ShowTime == ADShowPoint::AtStart) ADManager::ShowAD(AD);
}

void ADMaker::onEnable() {
  if (ShowTime == ADShowPoint::WhenEnabled) ADManager::ShowAD(AD);
}

}  // namespace glz
