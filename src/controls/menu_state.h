#pragma once
// The menu states of the workshop scene and the room themes. Scene files and
// the preferences spell both as numbers, so the numbering never changes
// (20 was never used as a state).
#include <cstdint>

namespace glz {

enum class MenuState : int32_t {
  None = 0,
  MainMenu = 1,
  Modeling = 2,
  Collection = 3,
  Shop = 4,
  ItemsSelector = 5,
  ResetYESNO = 6,
  BurnYESNO = 7,
  Painting = 8,
  About = 9,
  Burn = 10,
  SellYESNO = 11,
  Auction = 12,
  ReadyYESNO = 13,
  OrderPreview = 14,
  EmailBox = 15,
  PhotoPage = 16,
  GlazelyPageSend = 17,
  GalleryControl = 18,
  GalleryPhotoFrame = 19,
  News = 21,
  PortalWelcome = 22,
  ShareWelcome = 23,
  Quests = 24,
  GlazelyPageSendSuccess = 25,
  SelectLanguage = 26,
};

// One past the highest state: the size of tables indexed by state.
inline constexpr int kMenuStateCount = 27;

// Room themes. NIC keeps the room as it is and moves the scene camera instead.
enum class Themes : int32_t {
  Gniecenie = 0,  // shaping room
  Wypalanie = 1,  // kiln
  Malowanie = 2,  // painting
  Kolekcja = 3,   // collection
  Aukcja = 4,     // auction
  Photo = 5,      // photo studio
  NIC = 6,
};

constexpr const char* MenuStateName(MenuState s) {
  switch (s) {
    case MenuState::None: return "None";
    case MenuState::MainMenu: return "MainMenu";
    case MenuState::Modeling: return "Modeling";
    case MenuState::Collection: return "Collection";
    case MenuState::Shop: return "Shop";
    case MenuState::ItemsSelector: return "ItemsSelector";
    case MenuState::ResetYESNO: return "ResetYESNO";
    case MenuState::BurnYESNO: return "BurnYESNO";
    case MenuState::Painting: return "Painting";
    case MenuState::About: return "About";
    case MenuState::Burn: return "Burn";
    case MenuState::SellYESNO: return "SellYESNO";
    case MenuState::Auction: return "Auction";
    case MenuState::ReadyYESNO: return "ReadyYESNO";
    case MenuState::OrderPreview: return "OrderPreview";
    case MenuState::EmailBox: return "EmailBox";
    case MenuState::PhotoPage: return "PhotoPage";
    case MenuState::GlazelyPageSend: return "GlazelyPageSend";
    case MenuState::GalleryControl: return "GalleryControl";
    case MenuState::GalleryPhotoFrame: return "GalleryPhotoFrame";
    case MenuState::News: return "News";
    case MenuState::PortalWelcome: return "PortalWelcome";
    case MenuState::ShareWelcome: return "ShareWelcome";
    case MenuState::Quests: return "Quests";
    case MenuState::GlazelyPageSendSuccess: return "GlazelyPageSendSuccess";
    case MenuState::SelectLanguage: return "SelectLanguage";
  }
  return "";
}

}  // namespace glz
