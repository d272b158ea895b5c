// Runs before the game starts in the page. The player's data folder is kept
// in the browser: an IndexedDB-backed folder, read in before main() and
// copied out after every frame that changed it (Module.glazelyPersist, called
// by the game) and when the page is hidden or closed. A page that sets
// Module.glazelyKeepData = false (the pot viewer and the web print shop)
// gets a folder in memory only: it never reads or writes the player's saves,
// so a viewer open beside the game cannot put an older copy over them.
var Module = typeof Module !== "undefined" ? Module : {};
Module.glazelyDataDir = "/home/web_user/.local/share/glazely";
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = Module.glazelyDataDir;
  FS.mkdirTree(dir);
  if (Module.glazelyKeepData === false) return;
  FS.mount(IDBFS, {}, dir);
  addRunDependency("glazely-data");
  FS.syncfs(true, function (err) {
    if (err) console.error("glazely: the saved game could not be read from the browser: " + err);
    removeRunDependency("glazely-data");
  });
});

(function () {
  var busy = false, again = false;
  Module.glazelyPersist = function () {
    if (Module.glazelyKeepData === false) return;
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.error("glazely: the game could not be saved in the browser: " + err);
      if (Module.glazelyOnPersisted) Module.glazelyOnPersisted(err);
      if (again) { again = false; Module.glazelyPersist(); }
    });
  };
  Module.glazelyPersisting = function () { return busy || again; };
  var flush = function () { if (Module.calledRun) Module.glazelyPersist(); };
  if (typeof document !== "undefined") {
    document.addEventListener("visibilitychange", function () { if (document.hidden) flush(); });
    window.addEventListener("pagehide", flush);
  }
})();
