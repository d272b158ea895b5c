#pragma once
// PhotoShoot: the photo page. When it is on screen it leaves the workshop:
// for the print shop, for browsing the collection in the gallery, or (a pot
// just finished) it stores the pot in the collection and opens the gallery
// to take the pot's collection photo.
// PageEditHelp: a page object sits at its parent's origin once created
// (pages are edited 25 units above it, out of each other's way).
#include "platform/core/engine.h"

namespace glz {

class PhotoShoot : public Component {
  GLZ_COMPONENT(PhotoShoot)
public:
  static constexpr const char* kPrinterModeKey = "Printer Mode";
  static constexpr const char* kGalleryModeKey = "Gallery Mode";
  static constexpr const char* kGalleryDzbanKey = "Gallery Dzban";
  static constexpr const char* kPrintShopScene = "GlazelyShopMobile";
  static constexpr const char* kGalleryScene = "Galeria";

  void onWlotEnd();
};

class PageEditHelp : public Component {
  GLZ_COMPONENT(PageEditHelp)
public:
  bool Edit = false;
  void awake() override;
};

}  // namespace glz
