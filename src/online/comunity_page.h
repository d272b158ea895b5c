#pragma once
// The community send page: the chosen pot's photo and the player's portal
// name, and the upload that publishes the pot.
//
// The upload is one multipart POST to "/user/add-pot" under the portal's
// address, parts in this order: "pot" (<guid>.png, image/png), "potdata"
// (<guid>.xml, text/xml, the record as ASCII with "?" for anything else),
// "facebook_id", "name" and "hash" (upload_hash.h; the salts are settings
// shared with the portal). While it runs the in-game progress dialog shows
// the share sent. It ends in exactly one of community::onComunitySendSuccess
// or onComunitySendError; success means the portal answered that it stored
// the pot. Nothing of the player's changes on failure: the pot stays in the
// collection; the publication counter counts the attempt either way.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace glz {

class Texture2D;
class TextSettings;
class WWW;
class WWWForm;

class ComunityPage : public Component, public Manager<ComunityPage> {
  GLZ_COMPONENT(ComunityPage)
public:
  static constexpr const char* kNameKey = "FBNAME";
  static constexpr const char* kUidKey = "FBUID";
  static constexpr const char* kUploadPath = "/user/add-pot";

  GameObject* Picture = nullptr;         // its material shows the photo
  GameObject* CommunityPanel = nullptr;  // switched on when the page opens
  TextSettings* name = nullptr;          // "{0}" is the player's portal name

  std::shared_ptr<Texture2D> texture;    // the photo on the page
  std::vector<uint8_t> photo_png;        // what the upload sends

  void OpenNormal(std::string PictureName);
  void SendToComunity();
  void onFacebookNameSet();
  void onFacebookIDSet() {}

  bool uploading() const { return uploading_; }
  // The form exactly as the upload sends it (tests look at it too).
  static WWWForm uploadForm(const std::vector<uint8_t>& png, const std::string& guid, const std::string& record,
                            const std::string& facebookId, const std::string& facebookName);
  // The record text as the portal gets it: bytes outside ASCII become "?"
  // (one per character, not per byte).
  static std::string asciiRecord(const std::string& utf8);
  // A player's text as the captions of the language in use draw it.
  static std::string displayName(const std::string& text);

  void awake() override;

private:
  Routine Upload();
  bool uploading_ = false;
};

}  // namespace glz
