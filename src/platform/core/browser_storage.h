#pragma once
// In the browser the player's data folder is a memory file system mirrored
// into IndexedDB. Writers of the folder (the preferences store's commits,
// the data files) note that it changed; the frame loop copies it out once
// at the end of a frame that changed it, and the page copies it out when it
// is hidden. On the desktop both calls do nothing.
namespace glz {

class BrowserStorage {
public:
  static void noteChanged();
  // Starts a copy to IndexedDB when something changed since the last one
  // (one copy at a time; a change during a copy starts another after it).
  static void syncIfChanged();
};

}  // namespace glz
