#pragma once
// OrderPreview: the small photo frame of the ordered pot that floats over the
// working screens while the current mail is an order. It scores the pot on
// the wheel against the ordered pot (a row of five stars for the shape, one
// for the decoration), can be dragged and pinched larger, and sends a
// collection pot to the customer: the comparison is taken once more, a
// progress bar runs (clip "ProgressbarMail", which drives Progress and ends
// with OrderSent), the pot leaves the collection, and a summed score above
// 140 of 200 pays the order's reward and makes the customer's reply the
// accepted one. When the bar is done the menu shows that reply at once.
//
// Positions of the frame are local to this object; a viewport point means
// the interface camera's viewport point brought into that local space.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "controls/menu_ports.h"
#include "mail/order_score.h"
#include "persistence/order_preview_port.h"
#include "persistence/pot_record.h"
#include "platform/core/engine.h"
#include "pot/picker_ports.h"

namespace glz {

class Camera;
class Collider;
class Email;
class Material;
class MenuSelector;
class Texture;

class OrderPreview : public Component,
                     public Manager<OrderPreview>,
                     public OrderEvaluationPort,
                     public OrderPreviewPort,
                     public OrderPreviewMenuPort {
  GLZ_COMPONENT(OrderPreview)
public:
  static constexpr const char* kProgressClip = "ProgressbarMail";
  static constexpr const char* kQuestPotKey = "QuestCachedPot";

  // ---- scene links, in declaration order ----
  Camera* GUICamera = nullptr;  // none: the menu's interface camera
  GameObject* Photo = nullptr;
  GameObject* Slider = nullptr;  // its collider drags and pinches the frame
  GameObject* PhotoFrame = nullptr;
  GameObject* ProgressBarBox = nullptr;
  GameObject* ProgressBar = nullptr;
  std::vector<GameObject*> GwiazdkiKsztaltu;  // 5 shape stars
  std::vector<GameObject*> GwiazdkiZnaczkow;  // 5 decoration stars
  GameObject* QuestPicture = nullptr;
  // The interface camera's holder, where the frame rides along from page to
  // page. Set, the preview hangs itself under it as it wakes, keeping its
  // local placement: a scene cannot add children inside the menu prefab.
  GameObject* Holder = nullptr;
  // The caption under the stars with what the customer judges and the
  // judged score ("Shape only: 152 / 200"); a TextSettings whose text has {0}.
  GameObject* ScoreCaption = nullptr;
  // Where the frame rests (this object's space); a layout sets it per screen
  // shape and calls ReturnHome. Until then the frame rests where it is placed.
  Vector3 HomePosition{0, 0, 0};

  // ---- state ----
  bool activated = false;
  std::optional<DzbanekSave> ordered;
  float Progress = 0;
  bool order_sent = false;
  bool sending = false;
  // The coins the last pot sent for a mail order earned (what the reply shows).
  int last_paid = 0;
  float full_podobienstwo = 0;
  float policzone_podobienstwo = 0;
  MenuSelector* collection_selector = nullptr;
  // The frame is being dragged (what the pot controller asks as grab()) / pinched.
  bool grabbing = false, grab_scale = false;
  Vector3 grab_point{0, 0, 0}, grab_mouse_point{0, 0, 0};
  Vector3 target{0, 0, 0};
  float photo_scale = 0;
  float photo_scale_set = 0;
  float grab_touch_delta = 0;
  Vector3 saved_pos{0, 0, 0};
  float saved_scale = 0;
  // The last scores (shape as an integer, decoration exact).
  int shape_podobienstwo = 0;
  float paint_podobienstwo = 0;
  // What the current order's customer judges (quests: both).
  order::Judges judges = order::Judges::Both;
  // The score the customer will judge for the pot on the wheel, 0 ... 200.
  float judgedScore() const { return order::judgedScore(judges, shape_podobienstwo, paint_podobienstwo); }
  // The caption text id for what is judged.
  static const char* scoreTextId(order::Judges judges);

  Signal<> onSendOrder;
  Signal<> onOrderSent;

  std::shared_ptr<Texture> org_photo_texture, org_photo_texture_alpha;

  OrderPreview();

  // ---- loading and scoring ----
  // Loads the current order (quest or mail) into the photo and `ordered`,
  // then scores the pot on the wheel.
  void UpdatePhoto() override;
  void UpdatePodobienswo();
  // Shape score of the pot on the wheel (0 without an order); added to the
  // running sum, shown in the stars.
  int UpdateShapeScore();
  // Decoration score (nothing without an order); added to the running sum,
  // shown in the stars; marks the player's record as compared.
  void UpdatePaintPodobienstwo() override;
  void UpdateShapePodobienstwo() override { UpdateShapeScore(); }
  void HeightFix() override;
  bool grab() const override { return grabbing; }
  bool isGrabbed() const { return grabbing; }

  // ---- activation ----
  void ActivateOrder() override;
  void ActivateSendOrder();
  void DeactivateOrder() override { activated = false; }
  // Whether the collection offers Send.
  bool shouldBeActive();
  void ClearOrderSent() override { order_sent = false; }
  void SetCollectionSelector(MenuSelector* selector) { collection_selector = selector; }
  // The menu hands over the collection page's selector link; the selector
  // is the MenuSelector on the link's object.
  void SetCollectionSelector(CollectionSelectorPort* selector) override;
  // The current mail, with the stored newest position clamped to the list.
  Email* getCurrentOrder();

  // ---- sending ----
  void SendOrder();
  void SendQuestOrder();
  void OrderSent();

  // ---- the frame ----
  void MoveToCenter();
  void MoveToSaved();
  // The frame goes to HomePosition (when it is enlarged in the middle or
  // being sent, it goes there afterwards).
  void ReturnHome();
  // The frame's upper limit, as a viewport height, while the menu goes to a state.
  static float frameTopFor(int menu_state);
  // The frame's left limit (its middle, as a viewport width) for a state.
  static float frameLeftFor(int menu_state, bool landscape);
  // A viewport point of the interface camera in this object's space (z 0).
  Vector3 viewportLocal(float x, float y) const;

  void awake() override;
  void start() override;
  void update() override;

private:
  Camera* interfaceCamera() const;
  void applyStars(const std::vector<GameObject*>& row, float score, const std::array<float, 5>& thresholds);
  void startSending();
  bool removeSentPot();
  void frameStep();
  Vector3 pointerLocal(Camera& cam) const;
  bool pointerOnSlider(Camera& cam) const;
  Material* photoMaterial() const;
  bool questAccepted() const;
  bool allStarsShown() const;
  void refreshScoreCaption();

  Vector3 frame_design_scale_{1, 1, 1};
  bool started_ = false;
  bool home_given_ = false;  // ReturnHome was called: start keeps its home
  bool centred_ = false;     // MoveToCenter until MoveToSaved
  bool sent_quest_ = false;
  int caption_score_ = -1;       // what the caption shows, to format it only on a change
  int caption_language_ = -1;
  order::Judges caption_judges_ = order::Judges::Both;
};

}  // namespace glz
