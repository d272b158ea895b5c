/*
 * Shows one pot's photo on the community page and uploads that pot to the portal. OpenNormal has
 * to run first: it loads the thumbnail, puts it on the picture and leaves the encoded PNG in
 * photo_png, which Upload later sends. SendToComunity starts Upload as a routine that spans many
 * frames, with the uploading_ flag keeping a second one from starting. The result leaves through
 * the two community signals, so the page needs no knowledge of who shows it.
 */
#include "online/comunity_page.h"

#include <cstring>

#include "controls/menu_ports.h"
#include "online/community_events.h"
#include "online/online_answers.h"
#include "online/online_services.h"
#include "online/upload_hash.h"
#include "online/upload_progress.h"
#include "persistence/pot_keys.h"
#include "persistence/save_game.h"
#include "platform/net/www.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"
#include "pot/picker.h"
#include "services/achievements.h"
#include "platform/text/shaper.h"
#include "text/text_manager.h"
#include "text/text_settings.h"

namespace glz {

GLZ_REGISTER(ComunityPage, Component) {
  t.field("Picture", &ComunityPage::Picture);
  t.field("CommunityPanel", &ComunityPage::CommunityPanel);
  t.field("name", &ComunityPage::name);
  t.method("OpenNormal", &ComunityPage::OpenNormal);
  t.method("SendToComunity", &ComunityPage::SendToComunity);
  t.method("onFacebookNameSet", &ComunityPage::onFacebookNameSet);
  t.method("onFacebookIDSet", &ComunityPage::onFacebookIDSet);
}

void ComunityPage::awake() {}

std::string ComunityPage::displayName(const std::string& text) {
  // The tables' Arabic texts are shaped when they load; a name typed by the
  // player and shown as it stands is shaped here.
  if (TextManager::selectedLanguageId() == TextManager::kArabicId) return TextShaper::shapeRightToLeft(text);
  return text;
}

void ComunityPage::onFacebookNameSet() {
  // The caption shapes its filled text itself.
  if (name) name->FormatText(Prefs::GetString(kNameKey, ""));
}

void ComunityPage::OpenNormal(std::string PictureName) {
  if (CommunityPanel) CommunityPanel->setActive(true);
  const ThumbnailImage image = SaveGame::GetExternalPNG(PictureName);
  texture = std::make_shared<Texture2D>(image.width, image.height);
  // Thumbnails are stored top row first; textures start at the bottom row.
  const size_t row = size_t(image.width) * 4;
  // In a photo of 4 rows, texture row 0 takes image row 3 and texture row 3 takes image row 0.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(texture->data() + size_t(y) * row, image.rgba.data() + size_t(image.height - 1 - y) * row, row);
  texture->setWrapMode(TextureWrapMode::Clamp);
  texture->apply(false);
  // The PNG for the upload is encoded from the unflipped pixels, because PNG also stores the top
  // row first. Emptying the buffer beforehand drops the photo of the pot opened before.
  photo_png.clear();
  if (!encodePng(image.rgba.data(), image.width, image.height, photo_png))
    Log::error("ComunityPage: the photo " + PictureName + " could not be encoded as PNG");
  if (Picture)
    if (Renderer* r = Picture->getComponent<Renderer>())
      if (auto m = r->sharedMaterial()) m->setTexture("_MainTex", texture);
  onFacebookNameSet();
}

void ComunityPage::SendToComunity() {
  if (uploading_) return;  // one at a time: the dialog is up
  startRoutine("Upload", Upload());
}

std::string ComunityPage::asciiRecord(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += char(c);
      continue;
    }
    out += '?';
    // Skip the continuation bytes of this character.
    while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) ++i;
  }
  return out;
}

WWWForm ComunityPage::uploadForm(const std::vector<uint8_t>& png, const std::string& guid, const std::string& record,
                                 const std::string& facebookId, const std::string& facebookName) {
  const std::string pictureName = guid + ".png";
  WWWForm form;
  form.addBinaryData("pot", std::span<const uint8_t>(png), pictureName, "image/png");
  form.addBinaryData("potdata", std::string_view(record), guid + ".xml", "text/xml");
  form.addField("facebook_id", facebookId);
  form.addField("name", facebookName);
  // The hash is computed over the same pictureName that is sent as the photo's file name, so the
  // two have to change together.
  form.addField("hash", uploadHash(Settings::get("portal.upload_salt"), pictureName,
                                   Settings::get("portal.upload_second_salt")));
  return form;
}

Routine ComunityPage::Upload() {
  // Set before the first wait; until it is cleared near the end, SendToComunity returns without
  // doing anything.
  uploading_ = true;
  UploadProgress* dialog = UploadProgress::instance;
  if (dialog) dialog->Show();
  Log::info("Please wait: It may take several minutes...");
  WorkshopMenuPort* menu = WorkshopMenuPort::current();
  if (menu) menu->setInputBlocked(true);

  const std::string fbuid = Prefs::GetString(kUidKey, "");
  const std::string fbname = Prefs::GetString(kNameKey, "");
  Picker* picker = Picker::instance;
  const DzbanekSave* save = picker ? picker->getSave() : nullptr;
  const int saveId = save ? save->save_id : -1;
  const std::string guid = save && save->guid_name ? *save->guid_name : std::string();
  // The record is the stored text found under the save's id, not a fresh serialisation of the pot.
  const std::string record = asciiRecord(Prefs::GetString(pot_keys::collectionKey(saveId), ""));

  bool ok = false;
  const std::string base = online::baseUrl(OnlineService::Portal);
  // Without an address no request is made, but ok stays false and the routine runs on, so the
  // dialog is hidden, input is released and the error signal goes out.
  if (base.empty()) {
    online::logFailure(kUploadPath, "no portal address is set for this build");
  } else {
    const WWWForm form = uploadForm(photo_png, guid, record, fbuid, fbname);
    auto www = WWW::post(base + kUploadPath, form, online::uploadRequest());
    // Waiting a frame per pass lets the game keep running while the dialog follows the bytes sent.
    while (!www->isDone()) {
      if (dialog) dialog->SetProgress(www->uploadProgress());
      co_await nextFrame();
    }
    if (dialog) dialog->SetProgress(1);
    // A completed request is not enough: the portal's answer text must also pass uploadAccepted.
    // The two log calls below keep a refused upload apart from a failed transfer.
    ok = www->succeeded() && uploadAccepted(www->text());
    if (www->succeeded() && !ok) online::logFailure(www->url(), "the portal's answer is no accepted upload");
    else if (!ok) online::logFailure(*www);
  }

  Log::info("Dzbanek doszedl do portalu");
  if (dialog) dialog->Hide();
  // The menu may have been replaced during the frames spent waiting, so the pointer taken at the
  // start is used only if it is still the current one.
  if (menu && WorkshopMenuPort::current() == menu) menu->setInputBlocked(false);
  // Cleared before the signals are emitted, so a listener that calls SendToComunity again is not
  // turned away.
  uploading_ = false;
  SaveGame::PublishedDzbaneksNo(SaveGame::PublishedDzbaneksNo() + 1);
  achievements::PotPublished(SaveGame::PublishedDzbaneksNo());
  // A run that gets here emits exactly one of the two signals, after the dialog is hidden, so a
  // result page does not open beneath it.
  if (ok) community::onComunitySendSuccess.emit();
  else community::onComunitySendError.emit();
}

}  // namespace glz
