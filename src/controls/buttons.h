/*
 * Gives on-screen controls a shared numeric identity and a way to print it. Button and
 * WlatujacyButton each hold one value and pass it to menu controllers on a tap, while
 * ConfirmDialog::answer compares an incoming press with Yes, No and UstawMnie. The name lookup is
 * a constexpr switch whose cases come from a macro, one entry per enumerator, so a new control
 * needs a line in the enum and another in the switch.
 */
#pragma once
// Identifiers of the on-screen controls. Every control in a scene carries one
// value; scene files spell it as its number, so the numbering never changes
// (gaps included: 40, 47 and 63 were never used).
#include <cstdint>

namespace glz {

// The fixed int32_t base lets a Buttons hold any 32-bit number, also one without an enumerator,
// such as 40. Code that switches on a value must therefore cope with numbers not listed here.
enum class Buttons : int32_t {
  // Both button components start with this value until a scene sets another. ConfirmDialog::answer
  // treats it like No, which is how Escape closes a dialog.
  UstawMnie = 0,  // no control; the Escape (Back) key arrives under this value
  Create = 1,
  YourCollection = 2,
  Shop = 3,
  MainMenu = 4,
  Reset = 5,
  GlinkaSelector = 6,
  // ConfirmDialog acts on this only while it asks a question; a plain notice stays open.
  Yes = 7,
  No = 8,
  Undo = 9,
  // A drawer with this id starts the kiln's fire at the press, before the release delivers the id.
  Burn = 10,
  About = 11,
  BurnDone = 12,
  Buy = 13,
  BrushesSelector = 14,
  ColorsSelector = 15,
  Auction = 16,
  Email = 17,
  SellDone = 18,
  // As with Burn, a drawer that delivers this id then switches off the kiln's ambient effect.
  Ready = 19,
  Order = 20,
  Back = 21,
  SellIt = 22,
  EmailBox = 23,
  NextMail = 24,
  PrevMail = 25,
  SellOrdered = 26,
  DEBUGDELETE = 27,
  DEBUGBONUS = 28,
  DEBUGALLITEMS = 29,
  Facebook = 30,
  // The spelling is also the text ButtonsName returns, so renaming an enumerator changes the
  // logged name.
  Comunity = 31,
  OrnametSelector = 32,
  FacebookFeed = 33,
  FacebookPhoto = 34,
  GlazlyPage = 35,
  OnlineHelp = 36,
  SwitchUser = 37,
  LoginSucesful = 38,
  MoreGames = 39,
  Gallery = 41,
  ExitGallery = 42,
  TakePhoto = 43,
  AcceptPhoto = 44,
  DiscardPhoto = 45,
  QuitGame = 46,
  GameCenter = 48,
  AdresWWW = 49,
  LanguageMenuButton = 50,
  LanguageButtonEN = 51,
  // The language values are not one run: 51 to 58, then 82, 83 and 86 to 88. A language index
  // cannot be had by subtracting a base.
  LanguageButtonFR = 52,
  LanguageButtonIT = 53,
  LanguageButtonPL = 54,
  LanguageButtonDE = 55,
  LanguageButtonCN = 56,
  LanguageButtonJP = 57,
  LanguageButtonES = 58,
  ChangeBackground = 59,
  GameCenter_Achievements = 60,
  News = 61,
  TakePhoto2 = 62,
  TutorialDone = 64,
  PrintShop = 65,
  ExitWelcomePRINT = 66,
  ShowHelpPRINT = 67,
  PrintPRINT = 68,
  Size0PRINT = 69,
  Size1PRINT = 70,
  Size2PRINT = 71,
  SculpteoPrintPRINT = 72,
  ImaterializePrintPRINT = 73,
  ExitPrintingPRINT = 74,
  ManualPRINT = 75,
  FAQPRINT = 76,
  SharePhoto = 77,
  Quest = 78,
  AcceptQuest = 79,
  MuteSound = 80,
  DestroyPot = 81,
  LanguageButtonRU = 82,
  LanguageButton10 = 83,
  Logout = 84,
  GlazelyPageHotPot = 85,
  LanguageButtonKR = 86,
  LanguageButtonPT = 87,
  LanguageButtonAR = 88,
  GetCoin = 89,
  Redo = 90,            // shaping: the stroke undone last comes back
  OpenDataFolder = 91,  // About: the player's data folder in the file manager
};

// The value's name as written above ("" for a number that names no control),
// for log lines and the debug console.
constexpr const char* ButtonsName(Buttons b) {
  // There is no default label, so a compiler that warns about unhandled enumerators can point at
  // one left out of the list.
  switch (b) {
// The # operator turns the argument into a string: the entry for Undo becomes a case for
// Buttons::Undo that returns "Undo".
#define GLZ_BUTTON_NAME(n) \
  case Buttons::n:         \
    return #n;
    // The order of entries does not matter, but a repeated one fails to compile as a duplicate
    // case.
    GLZ_BUTTON_NAME(UstawMnie) GLZ_BUTTON_NAME(Create) GLZ_BUTTON_NAME(YourCollection) GLZ_BUTTON_NAME(Shop)
    GLZ_BUTTON_NAME(MainMenu) GLZ_BUTTON_NAME(Reset) GLZ_BUTTON_NAME(GlinkaSelector) GLZ_BUTTON_NAME(Yes)
    GLZ_BUTTON_NAME(No) GLZ_BUTTON_NAME(Undo) GLZ_BUTTON_NAME(Burn) GLZ_BUTTON_NAME(About)
    GLZ_BUTTON_NAME(BurnDone) GLZ_BUTTON_NAME(Buy) GLZ_BUTTON_NAME(BrushesSelector) GLZ_BUTTON_NAME(ColorsSelector)
    GLZ_BUTTON_NAME(Auction) GLZ_BUTTON_NAME(Email) GLZ_BUTTON_NAME(SellDone) GLZ_BUTTON_NAME(Ready)
    GLZ_BUTTON_NAME(Order) GLZ_BUTTON_NAME(Back) GLZ_BUTTON_NAME(SellIt) GLZ_BUTTON_NAME(EmailBox)
    GLZ_BUTTON_NAME(NextMail) GLZ_BUTTON_NAME(PrevMail) GLZ_BUTTON_NAME(SellOrdered) GLZ_BUTTON_NAME(DEBUGDELETE)
    GLZ_BUTTON_NAME(DEBUGBONUS) GLZ_BUTTON_NAME(DEBUGALLITEMS) GLZ_BUTTON_NAME(Facebook) GLZ_BUTTON_NAME(Comunity)
    GLZ_BUTTON_NAME(OrnametSelector) GLZ_BUTTON_NAME(FacebookFeed) GLZ_BUTTON_NAME(FacebookPhoto)
    GLZ_BUTTON_NAME(GlazlyPage) GLZ_BUTTON_NAME(OnlineHelp) GLZ_BUTTON_NAME(SwitchUser)
    GLZ_BUTTON_NAME(LoginSucesful) GLZ_BUTTON_NAME(MoreGames) GLZ_BUTTON_NAME(Gallery) GLZ_BUTTON_NAME(ExitGallery)
    GLZ_BUTTON_NAME(TakePhoto) GLZ_BUTTON_NAME(AcceptPhoto) GLZ_BUTTON_NAME(DiscardPhoto) GLZ_BUTTON_NAME(QuitGame)
    GLZ_BUTTON_NAME(GameCenter) GLZ_BUTTON_NAME(AdresWWW) GLZ_BUTTON_NAME(LanguageMenuButton)
    GLZ_BUTTON_NAME(LanguageButtonEN) GLZ_BUTTON_NAME(LanguageButtonFR) GLZ_BUTTON_NAME(LanguageButtonIT)
    GLZ_BUTTON_NAME(LanguageButtonPL) GLZ_BUTTON_NAME(LanguageButtonDE) GLZ_BUTTON_NAME(LanguageButtonCN)
    GLZ_BUTTON_NAME(LanguageButtonJP) GLZ_BUTTON_NAME(LanguageButtonES) GLZ_BUTTON_NAME(ChangeBackground)
    GLZ_BUTTON_NAME(GameCenter_Achievements) GLZ_BUTTON_NAME(News) GLZ_BUTTON_NAME(TakePhoto2)
    GLZ_BUTTON_NAME(TutorialDone) GLZ_BUTTON_NAME(PrintShop) GLZ_BUTTON_NAME(ExitWelcomePRINT)
    GLZ_BUTTON_NAME(ShowHelpPRINT) GLZ_BUTTON_NAME(PrintPRINT) GLZ_BUTTON_NAME(Size0PRINT) GLZ_BUTTON_NAME(Size1PRINT)
    GLZ_BUTTON_NAME(Size2PRINT) GLZ_BUTTON_NAME(SculpteoPrintPRINT) GLZ_BUTTON_NAME(ImaterializePrintPRINT)
    GLZ_BUTTON_NAME(ExitPrintingPRINT) GLZ_BUTTON_NAME(ManualPRINT) GLZ_BUTTON_NAME(FAQPRINT)
    GLZ_BUTTON_NAME(SharePhoto) GLZ_BUTTON_NAME(Quest) GLZ_BUTTON_NAME(AcceptQuest) GLZ_BUTTON_NAME(MuteSound)
    GLZ_BUTTON_NAME(DestroyPot) GLZ_BUTTON_NAME(LanguageButtonRU) GLZ_BUTTON_NAME(LanguageButton10)
    GLZ_BUTTON_NAME(Logout) GLZ_BUTTON_NAME(GlazelyPageHotPot) GLZ_BUTTON_NAME(LanguageButtonKR)
    GLZ_BUTTON_NAME(LanguageButtonPT) GLZ_BUTTON_NAME(LanguageButtonAR) GLZ_BUTTON_NAME(GetCoin)
    GLZ_BUTTON_NAME(Redo) GLZ_BUTTON_NAME(OpenDataFolder)
#undef GLZ_BUTTON_NAME
  }
  // Only unlisted numbers get here; UstawMnie has a case and yields its own name. The result is a
  // string literal either way, so it is never null and needs no freeing.
  return "";
}

}  // namespace glz
