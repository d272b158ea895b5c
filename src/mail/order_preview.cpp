/*
 * Moves an order's framed picture about the screen, scores the picker's pot against the ordered
 * one and settles the order when the pot is sent. UpdatePhoto sets the ordered pot and which
 * scores count; the score methods work from these, and update repeats them while the pot is being
 * made. Sending stores outcome and payment at once and sets `sending`, which holds the frame at
 * the progress bar's place until OrderSent clears it and hands over to the menu. frameStep eases
 * the frame towards `target`, which dragging, sending and the centring methods change.
 */
#include "mail/order_preview.h"

#include <algorithm>
#include <cmath>

#include "controls/menu_controller_port.h"
#include "controls/sound_cues.h"
#include "economy/inventory.h"
#include "mail/email.h"
#include "mail/mail_box.h"
#include "mail/order_ports.h"
#include "mail/order_score.h"
#include "persistence/save_game.h"
#include "platform/anim/animation.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/store/prefs.h"
#include "pot/picker.h"
#include "pot/potter_wheel.h"
#include "services/achievements.h"
#include "text/text_manager.h"
#include "text/text_settings.h"
#include "widgets/selector/menu_selector.h"

namespace glz {

GLZ_REGISTER(OrderPreview, Component) {
  t.field("GUICamera", &OrderPreview::GUICamera);
  t.field("Photo", &OrderPreview::Photo);
  t.field("Slider", &OrderPreview::Slider);
  t.field("PhotoFrame", &OrderPreview::PhotoFrame);
  t.field("ProgressBarBox", &OrderPreview::ProgressBarBox);
  t.field("ProgressBar", &OrderPreview::ProgressBar);
  t.field("GwiazdkiKsztaltu", &OrderPreview::GwiazdkiKsztaltu);
  t.field("GwiazdkiZnaczkow", &OrderPreview::GwiazdkiZnaczkow);
  t.field("QuestPicture", &OrderPreview::QuestPicture);
  t.field("Holder", &OrderPreview::Holder);
  t.field("ScoreCaption", &OrderPreview::ScoreCaption);
  t.field("HomePosition", &OrderPreview::HomePosition);
  t.field("activated", &OrderPreview::activated);
  t.field("Progress", &OrderPreview::Progress);
  t.field("photo_scale", &OrderPreview::photo_scale);
  t.method("UpdatePhoto", &OrderPreview::UpdatePhoto);
  t.method("ActivateOrder", &OrderPreview::ActivateOrder);
  t.method("ActivateSendOrder", &OrderPreview::ActivateSendOrder);
  t.method("DeactivateOrder", &OrderPreview::DeactivateOrder);
  t.method("UpdatePodobienswo", &OrderPreview::UpdatePodobienswo);
  t.method("UpdateShapePodobienstwo", &OrderPreview::UpdateShapePodobienstwo);
  t.method("UpdatePaintPodobienstwo", &OrderPreview::UpdatePaintPodobienstwo);
  t.method("SendOrder", &OrderPreview::SendOrder);
  t.method("OrderSent", &OrderPreview::OrderSent);
  t.method("MoveToCenter", &OrderPreview::MoveToCenter);
  t.method("MoveToSaved", &OrderPreview::MoveToSaved);
  t.method("ReturnHome", &OrderPreview::ReturnHome);
  t.method("ClearOrderSent", &OrderPreview::ClearOrderSent);
}

OrderPreview::OrderPreview() = default;

namespace {

void show(GameObject* o, bool on) {
  if (o) o->setActive(on);
}

// Touches with a finger still on the glass.
int fingersDown() {
  int n = 0;
  for (const Touch& t : Input::touches())
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) ++n;
  return n;
}

}  // namespace

// ---------------------------------------------------------------- life cycle

void OrderPreview::awake() {
  if (Holder) {
    Transform& holder = Holder->transform();
    // Parenting the preview to itself or to its own descendant would close a loop in the
    // hierarchy, so this case is sorted out first.
    if (holder.isChildOf(transform()))
      Log::warning("OrderPreview: the holder '" + Holder->name() + "' is the preview or inside it; the preview stays where it is");
    else if (transform().parent() != &holder)
      transform().setParent(&holder, false);
  }
  // UpdatePhoto overwrites the textures of this shared material, so the designed ones are kept for
  // it to put back.
  if (Material* m = photoMaterial()) {
    org_photo_texture = m->getTexture("_MainTex");
    org_photo_texture_alpha = m->getTexture("_AlphaTex");
  }
  // Later scales are all computed from this designed one, so repeated zooming does not compound.
  if (PhotoFrame) frame_design_scale_ = PhotoFrame->transform().localScale();
}

void OrderPreview::start() {
  activated = false;
  sending = false;
  show(ProgressBarBox, false);
  frameStep();
  // ReturnHome may have run before start; the home it gave then stands. Otherwise the frame's
  // place after this first step becomes both its target and its saved place.
  if (PhotoFrame && !home_given_) {
    target = PhotoFrame->transform().localPosition();
    saved_pos = target;
  }
  started_ = true;
}

// May return null. frameStep then skips all input, and viewportLocal answers with the origin.
Camera* OrderPreview::interfaceCamera() const {
  if (GUICamera) return GUICamera;
  if (MenuControllerPort* menu = MenuControllerPort::get(MenuControllerKind::GameMenu)) return menu->menuGUICamera();
  return nullptr;
}

Material* OrderPreview::photoMaterial() const {
  if (!Photo) return nullptr;
  Renderer* r = Photo->getComponent<Renderer>();
  return r ? r->sharedMaterial().get() : nullptr;
}

bool OrderPreview::questAccepted() const {
  const QuestOrderPort* quest = QuestOrderPort::current();
  return quest && quest->isQuestAccepted();
}

// ---------------------------------------------------------------- loading the order

Email* OrderPreview::getCurrentOrder() {
  MailBox* box = MailBox::instance;
  if (!box) return nullptr;
  const int count = box->getMailsNo();
  // A stored position 7 with five mails received becomes 4; with none received it becomes 0.
  const int max_mail = count > 0 ? std::clamp(SaveGame::MaxMail(), 0, count - 1) : 0;
  // The corrected position is stored back, so even a query such as shouldBeActive writes to the
  // store. The comparisons with the read mark made after calling this method see the corrected
  // value.
  SaveGame::MaxMail(max_mail);
  return box->getMail(max_mail);
}

void OrderPreview::UpdatePhoto() {
  show(QuestPicture, false);
  // Each load starts from the designed textures, so an earlier order's photo does not linger when
  // the next one is missing or the mail has none.
  if (Material* m = photoMaterial()) {
    m->setTexture("_MainTex", org_photo_texture);
    m->setTexture("_AlphaTex", org_photo_texture_alpha);
  }
  // Without a quests client there is no quest order: the mail order applies.
  if (questAccepted()) {
    QuestOrderPort* quest = QuestOrderPort::current();
    show(QuestPicture, true);
    if (QuestPicture) {
      if (Renderer* r = QuestPicture->getComponent<Renderer>())
        if (auto mat = r->sharedMaterial()) mat->setTexture("_MainTex", quest->getQuestImage(false));
    }
    ordered = SaveGame::GetObject(kQuestPotKey);
    judges = order::Judges::Both;
  } else {
    Email* order = getCurrentOrder();
    if (!order || !order->isPhoto) return;
    // Has to stay ahead of the read from kMailSaveKey below.
    order->SaveIt();
    judges = order->judges();
    if (Material* m = photoMaterial()) {
      const std::string base = "_emails/" + order->PictureName;
      auto photo = Resources::load<Texture2D>(base);
      auto mask = Resources::load<Texture2D>(base + "_a");
      // Photo and mask are set separately: if one is missing, the designed texture stays in its
      // slot.
      if (!photo || !mask) Log::warning("OrderPreview: no photo " + base + " (or its mask) for " + order->identifier());
      if (photo) m->setTexture("_MainTex", photo);
      if (mask) m->setTexture("_AlphaTex", mask);
    }
    // A pot that cannot be read leaves `ordered` null; its shape then scores 0 and SendOrder
    // refuses to take a pot for it.
    ordered = SaveGame::GetObject(Email::kMailSaveKey);
    if (!ordered) Log::warning("OrderPreview: the ordered pot of " + order->identifier() + " cannot be read");
  }
  UpdatePodobienswo();
}

void OrderPreview::UpdatePodobienswo() {
  UpdateShapeScore();
  UpdatePaintPodobienstwo();
}

// ---------------------------------------------------------------- scoring

int OrderPreview::UpdateShapeScore() {
  // Without an ordered pot or a picker the score is 0 and the shape stars go out, whereas the
  // paint method returns and leaves its score and stars as they are.
  int score = 0;
  Picker* picker = Picker::instance;
  if (ordered && picker) {
    const PotModel& pot = picker->model();
    score = order::shapeSimilarity(*ordered, pot.height(), std::span<const Vector3>(pot.scales()),
                                   picker->toolMode() == ToolMode::Gniecenie, pot.header().ornament_id);
  }
  shape_podobienstwo = score;
  // A running sum. It equals shape plus paint right after startSending, which zeroes it and runs
  // both score methods once.
  full_podobienstwo += float(score);
  applyStars(GwiazdkiKsztaltu, float(score), order::kShapeStars);
  refreshScoreCaption();
  return score;
}

void OrderPreview::UpdatePaintPodobienstwo() {
  Picker* picker = Picker::instance;
  if (!ordered || !picker) return;
  std::array<Color, kPotBandCount> colors{};
  for (int k = 0; k < kPotBandCount; ++k) colors[size_t(k)] = picker->model().bandColor(k);
  const float score = order::paintSimilarity(*ordered, colors, picker->model().strips());
  paint_podobienstwo = score;
  // Only the stars use the rounded score: 59.2 is compared with the thresholds as 60, while the
  // stored score keeps its fraction.
  applyStars(GwiazdkiZnaczkow, std::ceil(score), order::kPaintStars);
  full_podobienstwo += score;
  // Marks this decoration as scored; update reads the flag to decide whether to score again.
  picker->model().header().history_updated = true;
  refreshScoreCaption();
}

const char* OrderPreview::scoreTextId(order::Judges j) {
  switch (j) {
    case order::Judges::Shape: return "ID_ORDER_SCORE_SHAPE";
    case order::Judges::Decoration: return "ID_ORDER_SCORE_DECORATION";
    case order::Judges::Both: break;
  }
  // Both leaves the switch and ends here, as would a value outside the enum.
  return "ID_ORDER_SCORE_BOTH";
}

void OrderPreview::refreshScoreCaption() {
  // The caption stands still while a pot is being sent, so it keeps the score that was judged even
  // when another pot is loaded meanwhile.
  if (!ScoreCaption || sending) return;
  TextSettings* caption = ScoreCaption->getComponent<TextSettings>();
  if (!caption) return;
  // Rounded up, as the reply is chosen: the caption reads above 140 exactly
  // when the customer accepts.
  const int shown = int(std::ceil(judgedScore()));
  const int language = TextManager::selectedLanguageId();
  // This runs on every update, so the text is rebuilt only when the number, the language or the
  // judged part has changed.
  if (shown == caption_score_ && language == caption_language_ && judges == caption_judges_) return;
  caption_score_ = shown;
  caption_language_ = language;
  caption_judges_ = judges;
  // The order matters: setting the ID brings in the text with its "{0}", and FormatText then puts
  // the number there.
  caption->setNewTextID(scoreTextId(judges));
  caption->FormatText(std::to_string(shown));
}

void OrderPreview::applyStars(const std::vector<GameObject*>& row, float score,
                              const std::array<float, 5>& thresholds) {
  // Stars are frozen during sending. startSending scores before `sending` is set, so the final
  // stars are still drawn.
  if (sending) return;
  const int shown = order::starsFor(score, thresholds);
  // With three stars earned, entries 0, 1 and 2 are shown and the rest hidden. A row shorter than
  // the number earned simply shows completely.
  for (size_t i = 0; i < row.size(); ++i) show(row[i], int(i) < shown);
}

// Reads the star objects, not the scores, so it reports what applyStars last showed. An empty row
// or a null star counts as not full, so missing links cannot pass for a perfect order.
bool OrderPreview::allStarsShown() const {
  auto all = [](const std::vector<GameObject*>& row) {
    if (row.empty()) return false;
    for (GameObject* o : row)
      if (!o || !o->activeSelf()) return false;
    return true;
  };
  return all(GwiazdkiKsztaltu) && all(GwiazdkiZnaczkow);
}

void OrderPreview::HeightFix() {
  Picker* picker = Picker::instance;
  if (!ordered || !picker) return;
  const PotModel& pot = picker->model();
  // Scored afresh rather than through UpdateShapeScore, which would also change the stars, the
  // caption and the running sum. The ordered height is applied only to a shape that is already
  // close enough.
  const int s = order::shapeSimilarity(*ordered, pot.height(), std::span<const Vector3>(pot.scales()),
                                       picker->toolMode() == ToolMode::Gniecenie, pot.header().ornament_id);
  if (s >= order::kHeightFixFrom) picker->HeightFix(ordered->height);
}

// ---------------------------------------------------------------- activation

void OrderPreview::ActivateOrder() {
  Email* order = getCurrentOrder();
  const int replied = SaveGame::isMailReplied();
  // Anything but an accepted order (1) will do here. ActivateSendOrder is stricter: a rejected one
  // (-1) passes only if the mail has isReply set.
  activated = order && order->isPhoto && replied != 1;
  if (QuestOrderPort::current()) {
    if (questAccepted()) activated = true;
    // Tested after acceptance so that it wins: a quest in state 2 turns the preview off even while
    // it still counts as accepted.
    if (SaveGame::QuestActiveCompleted() == 2) activated = false;
  }
  // Comes last because it overrules everything above, a quest included: the preview stays off
  // until the newest mail has been read.
  if (SaveGame::MaxMail() != SaveGame::ReadedMail()) activated = false;
}

void OrderPreview::ActivateSendOrder() {
  Email* order = getCurrentOrder();
  const int replied = SaveGame::isMailReplied();
  activated = order && order->isPhoto && (replied == 0 || (replied == -1 && order->isReply));
  if (QuestOrderPort::current()) {
    if (questAccepted()) activated = true;
    if (SaveGame::QuestActiveCompleted() == 2) activated = false;
  }
  if (SaveGame::MaxMail() != SaveGame::ReadedMail()) activated = false;
}

void OrderPreview::SetCollectionSelector(CollectionSelectorPort* selector) {
  // The cast goes sideways, from the port interface to the Component side of the same object. A
  // null selector clears the link without a warning.
  auto* link = dynamic_cast<Component*>(selector);
  collection_selector = link ? link->getComponent<MenuSelector>() : nullptr;
  if (selector && !collection_selector) Log::warning("OrderPreview: the collection's selector link has no MenuSelector");
}

bool OrderPreview::shouldBeActive() {
  // Applies ActivateSendOrder's rule without touching `activated`, and adds that no pot may have
  // been sent since order_sent was last cleared.
  Email* order = getCurrentOrder();
  const int replied = SaveGame::isMailReplied();
  bool f = order && order->isPhoto && (replied == 0 || (replied == -1 && order->isReply));
  if (QuestOrderPort::current()) f = SaveGame::QuestActiveCompleted() != 2 && (f || questAccepted());
  return f && SaveGame::MaxMail() == SaveGame::ReadedMail() && !order_sent;
}

// ---------------------------------------------------------------- sending

void OrderPreview::startSending() {
  if (Animation* anim = getComponent<Animation>()) {
    // Stopped and rewound first, so that a second order plays the bar from its beginning.
    anim->stop(kProgressClip);
    anim->rewind(kProgressClip);
    if (!anim->play(kProgressClip)) Log::warning("OrderPreview: no clip ProgressbarMail");
  }
  show(ProgressBarBox, true);
  full_podobienstwo = 0;
  UpdateShapeScore();
  UpdatePaintPodobienstwo();
  // The customer judges what matters to them; the running sum stays the
  // plain sum of both scores.
  policzone_podobienstwo = judgedScore();
}

bool OrderPreview::removeSentPot() {
  SaveGame* store = SaveGame::instance;
  if (!store) return false;
  int id = -1;
  // The inventory's item names the pot if there is one; otherwise the collection's selection does.
  // A negative id deletes nothing and returns false.
  if (Inventory::instance && Inventory::instance->item_in_collection)
    id = Inventory::instance->item_in_collection->save_id;
  else if (collection_selector)
    id = collection_selector->getSelectionID();
  if (id < 0) return false;
  store->DeleteDzbanek(id);
  // Counted after the deletion, so this asks whether any pot is left. If so, the last one takes
  // the sent pot's place in the collection and on the wheel; an empty collection is left to
  // OrderSent.
  if (store->getSavedDzbaneksNo() > 0) {
    if (collection_selector) {
      if (MenuSelectorItem* entry = collection_selector->getSelection()) entry->DeleteItem();
      collection_selector->manualSelectCollectionItem(store->getLastCollectionID());
    }
    store->sheduled_for_load_id = store->getLastCollectionID();
    if (PotterWheel::instance) PotterWheel::instance->PodmienDzbanekKolekcja();
  }
  return true;
}

void OrderPreview::SendOrder() {
  // A second press during the progress bar would otherwise pay again and delete another pot.
  if (sending) return;
  if (questAccepted()) {
    SendQuestOrder();  // raises onSendOrder itself
    return;
  }
  onSendOrder();
  Email* order = getCurrentOrder();
  // A pot is never given away for an order that cannot be judged or that was
  // already accepted.
  const int replied = SaveGame::isMailReplied();
  if (!order || !order->isPhoto || !ordered || !(replied == 0 || (replied == -1 && order->isReply))) {
    Log::warning("OrderPreview: nothing to send the pot to");
    // Listeners have already been told by onSendOrder, so a refusal also ends with onOrderSent.
    onOrderSent();
    return;
  }
  // OrderSent needs this later to know which order the pot answered, since the quest's own state
  // changes during sending.
  sent_quest_ = false;
  startSending();
  const bool ok = order::accepted(policzone_podobienstwo);
  order->setSentScore(policzone_podobienstwo);
  SaveGame::ReplyEmail(1);
  SoundCues::raise(SoundCue::Mail);  // the customer's reply
  // The outcome is stored with the payment, so that leaving the game during
  // the progress bar can neither reopen a paid order nor lose the reply.
  SaveGame::isMailReplied(ok ? 1 : -1);
  SaveGame::SentDzbaneksNo(SaveGame::SentDzbaneksNo() + 1);
  const int before = SaveGame::getKapucha();
  if (ok) SaveGame::changeKapucha(order->KasaZaZamowienie);
  // Measured as the change in the balance: 100 before and 130 after give 30, and a rejected pot
  // gives 0. OrderSent passes it on to the reply.
  last_paid = SaveGame::getKapucha() - before;
  // The pot goes only after it has been scored, because removal may load another pot, which would
  // then be judged in its place.
  removeSentPot();
  sending = true;
  achievements::OrderSent(allStarsShown());
}

void OrderPreview::SendQuestOrder() {
  if (sending) return;
  onSendOrder();
  sent_quest_ = true;
  startSending();
  // State 2 bars the preview from being activated again, while state 1 leaves an accepted quest
  // open to another pot.
  if (order::accepted(policzone_podobienstwo)) {
    if (QuestOrderPort* quest = QuestOrderPort::current()) quest->GiveReward();
    SaveGame::QuestNewReply(1);
    SaveGame::QuestActiveCompleted(2);
  } else {
    SaveGame::QuestActiveCompleted(1);
    SaveGame::QuestNewReply(1);
  }
  SaveGame::QuestReplyLos(Random::Range(0, 100000));
  removeSentPot();
  sending = true;
}

void OrderPreview::OrderSent() {
  // Keeps shouldBeActive false until the flag is cleared.
  order_sent = true;
  sending = false;
  show(ProgressBarBox, false);
  // A quest pot answers the quest, not the customer's mail.
  if (!sent_quest_) SaveGame::isMailReplied(order::accepted(policzone_podobienstwo) ? 1 : -1);
  onOrderSent();
  activated = false;
  // Target and saved place are both reset, so that a later MoveToSaved does not bring back the
  // place or zoom used for the order just sent.
  saved_pos = target = viewportLocal(0.1f, 0.5f);
  saved_scale = photo_scale = 0;
  // The customer answers at once; a quest's answer comes from its server, and
  // with no pot left the collection has nothing to show.
  OrderMenuPort* menu = OrderMenuPort::current();
  if (!sent_quest_ && menu) {
    menu->ShowReply(last_paid);
  } else if (SaveGame::instance && SaveGame::instance->getSavedDzbaneksNo() == 0) {
    if (menu)
      menu->SwitchToMainMenu();
    else
      MenuControllerPort::deliverTo(MenuControllerKind::GameMenu, Buttons::MainMenu);
  }
}

// ---------------------------------------------------------------- the frame

Vector3 OrderPreview::viewportLocal(float x, float y) const {
  Camera* cam = interfaceCamera();
  if (!cam) return {0, 0, 0};
  const Vector3 origin = transform().position();
  // The point is taken at the preview's own distance along the camera's view, so that a viewport
  // position lands in the preview's plane. Under a perspective camera another depth would give a
  // different x and y.
  const float depth = glm::dot(origin - cam->transform().position(), cam->transform().forward());
  Vector3 p = transform().inverseTransformPoint(cam->viewportToWorldPoint({x, y, depth}));
  p.z = 0;
  return p;
}

Vector3 OrderPreview::pointerLocal(Camera& cam) const {
  // The result serves only as a difference between two pointer positions during a drag, never as a
  // place for the frame.
  const Vector2 m = Input::mousePosition();
  Vector3 p = transform().inverseTransformPoint(cam.screenToWorldPoint({m.x, m.y, 0}));
  p.z = 0;
  return p;
}

bool OrderPreview::pointerOnSlider(Camera& cam) const {
  if (!Slider) return false;
  Collider* c = Slider->getComponent<Collider>();
  RaycastHit hit;
  // Asks the slider's collider alone, so other colliders in front of it do not block the grab.
  return c && c->Raycast(cam.screenPointToRay(Input::mousePosition()), hit, 100.0f);
}

// The highest point the target may reach, as a share of the view's height: 0.7 keeps it out of the
// top 30 percent. It limits the frame's position, not its upper edge.
float OrderPreview::frameTopFor(int menu_state) {
  switch (menu_state) {
    case 3: return 0.8f;  // Collection
    case 4: return 0.7f;  // Shop
    case 5: return 0.8f;  // ItemsSelector
    case 8: return 0.8f;  // Painting
    default: return 1.0f;  // ResetYESNO, BurnYESNO and the rest
  }
}

float OrderPreview::frameLeftFor(int menu_state, bool landscape) {
  // In a landscape window decorating keeps its buttons in a column at the
  // left edge: the frame rests beside them.
  if (landscape && menu_state == 8) return 0.155f;
  // Equal to the target's own left limit in frameStep, so on these pages the extra bound changes
  // nothing.
  return -0.1f;
}

// The order is input, limits, position, then size. A drag only moves `target`, so it passes
// through the limits before the frame follows. Each call covers a fixed share of the remaining
// distance, so the speed depends on how often this is called.
void OrderPreview::frameStep() {
  if (!PhotoFrame) return;
  Camera* cam = interfaceCamera();
  Transform& frame = PhotoFrame->transform();
  const Vector3 pos = frame.localPosition();

  if (activated && cam) {
    bool pressed = false;
    if (Input::getMouseButtonDown(0) && !grab_scale && pointerOnSlider(*cam)) {
      grabbing = true;
      // Frame and pointer are both remembered, so the frame moves by the pointer's travel instead
      // of jumping under the finger.
      grab_point = {pos.x, pos.y, 0};
      grab_mouse_point = pointerLocal(*cam);
      pressed = true;
    }
    if (!pressed) {
      if (grabbing && Input::getMouseButton(0)) target = grab_point + (pointerLocal(*cam) - grab_mouse_point);
      // Grabs end only when the glass is clear and the button is up. After a pinch, one finger
      // left down keeps grab_scale set, which stops a new drag from starting.
      if (fingersDown() == 0 && !Input::getMouseButton(0)) grabbing = grab_scale = false;
      const std::vector<Touch>& touches = Input::touches();
      if (touches.size() == 2 && pointerOnSlider(*cam)) {
        const float w = float(std::max(1, Screen::width())), h = float(std::max(1, Screen::height()));
        const Vector2 a = touches[0].position, b = touches[1].position;
        // Measured in shares of the screen's width and height, so a pinch works alike at any
        // resolution.
        const float d = glm::length(Vector2(a.x / w - b.x / w, a.y / h - b.y / h));
        // The first call of a pinch stores the present distance, so the size does not jump, and
        // ends a drag in progress.
        if (!grab_scale) {
          grab_touch_delta = d;
          grabbing = false;
          grab_scale = true;
        }
        // Fingers spreading from 0.2 to 0.3 add 0.35. The stored distance is renewed on each call,
        // so small steps add up to the same amount, unless a limit cuts them.
        photo_scale = std::clamp(photo_scale + (d - grab_touch_delta) * 3.5f, 0.0f, 1.0f);
        grab_touch_delta = d;
      }
    }
  }

  // Limits of the target for the page being switched to.
  const OrderMenuPort* menu = OrderMenuPort::current();
  const int state = menu ? menu->targetMenuState() : 0;
  const Vector3 lo = viewportLocal(-0.1f, 0), hi = viewportLocal(1, frameTopFor(state));
  // std::clamp needs its bounds in order, and a preview that is turned or mirrored against the
  // camera can swap them.
  target.x = std::clamp(target.x, std::min(lo.x, hi.x), std::max(lo.x, hi.x));
  target.y = std::clamp(target.y, std::min(lo.y, hi.y), std::max(lo.y, hi.y));
  // A page may keep the frame further in while it is shown; the frame comes
  // back to its place after.
  Vector3 goal = target;
  const float left = viewportLocal(frameLeftFor(state, Screen::width() > Screen::height()), 0).x;
  // Inward means larger x, or smaller x when the preview's axis runs against the screen.
  goal.x = lo.x <= hi.x ? std::max(goal.x, left) : std::min(goal.x, left);

  Vector3 p = pos;
  auto easeTo = [&](const Vector3& goal, float f) {
    p.x += (goal.x - p.x) * f;
    p.y += (goal.y - p.y) * f;
  };
  // Sending overrides both page and drag: the frame goes to the middle, below half height, at zoom
  // 0.5, which is 1.5 times its designed size.
  if (sending) {
    target = viewportLocal(0.5f, 0.3f);
    easeTo(target, 0.07f);
    photo_scale = 0.5f;
  } else if (activated) {
    easeTo(goal, grabbing ? 0.8f : 0.07f);
  } else {
    // Leaves to the left, half a view's width beyond the edge. `target` is not changed, so the
    // frame returns to its old place when activated again.
    easeTo(viewportLocal(-0.5f, 0.5f), 0.07f);
  }
  frame.setLocalPosition(p);

  if (photo_scale_set != photo_scale) {
    photo_scale_set += (photo_scale - photo_scale_set) * 0.1f;
    // Closing a tenth of the gap per call only creeps towards the goal; the snap ends it, and the
    // scale is no longer written.
    if (std::fabs(photo_scale_set - photo_scale) < 1e-4f) photo_scale_set = photo_scale;
    const float t = Clamp01(photo_scale_set);
    // An S-curve from one to two times the designed size: 0 gives 1, 0.25 about 1.16, 0.5 gives
    // 1.5 and 1 gives 2.
    const float s = 1.0f + t * t * (3.0f - 2.0f * t);
    frame.setLocalScale(frame_design_scale_ * s);
  }
}

void OrderPreview::MoveToCenter() {
  // Saves where the frame is, not where it was heading. MoveToSaved has to follow before the next
  // call, or the centred place and zoom would be saved over the real ones.
  if (PhotoFrame) saved_pos = PhotoFrame->transform().localPosition();
  saved_scale = photo_scale;
  centred_ = true;
  target = viewportLocal(0.25f, 0.4f);
  photo_scale = 1;
  if (OrderMenuPort* menu = OrderMenuPort::current()) menu->MoveSceneCamera(true);
}

void OrderPreview::ReturnHome() {
  home_given_ = true;
  saved_pos = HomePosition;
  // While the frame is centred only the saved place changes, and MoveToSaved then takes it home.
  if (!sending && !centred_) target = HomePosition;
}

void OrderPreview::MoveToSaved() {
  centred_ = false;
  target = saved_pos;
  photo_scale = saved_scale;
  if (OrderMenuPort* menu = OrderMenuPort::current()) menu->MoveSceneCamera(false);
}

void OrderPreview::update() {
  frameStep();
  if (sending && ProgressBar) {
    // Progress 0 shifts the texture by a full width, 0.25 by 0.75 and 1 not at all.
    if (Renderer* r = ProgressBar->getComponent<Renderer>())
      if (Material* m = r->material().get()) m->setMainTextureOffset({1 - Progress, 0});
  }
  // A language change puts the caption's own text back (with its "{0}"),
  // whether or not an order is being judged.
  refreshScoreCaption();
  Picker* picker = Picker::instance;
  if (!ordered || !activated || !picker) return;
  const int stage = SaveGame::getCreateState();
  // Stage 1 is scored on every update. Stage 2 is scored only while history_updated is false, and
  // the paint scoring sets it again, so one change costs one pass.
  if (stage == 1 || (stage == 2 && !picker->model().header().history_updated)) UpdatePodobienswo();
}

}  // namespace glz
