// The hosting page's side of the game: the canvas, the command line the
// game starts with, and the status line. The portal serves this folder at
// /play/ (the whole game) and /viewer/ (the pot viewer); the services are
// the portal that served the page (same origin, so no CORS is involved).
(function () {
  var origin = window.location.origin;
  var params = new URLSearchParams(window.location.search);
  var status = document.getElementById("status");
  var canvas = document.getElementById("canvas");
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });

  // The whole window, portrait or landscape as it stands (the game lays its
  // pages out for both and follows the window when it changes), unless the
  // page asks for a size (?size=WxH).
  function fitSize() {
    var asked = /^(\d+)x(\d+)$/.exec(params.get("size") || "");
    if (asked) return [Number(asked[1]), Number(asked[2])];
    return [Math.max(window.innerWidth, 180), Math.max(window.innerHeight, 180)];
  }
  var size = fitSize();
  var args = ["--size", size[0] + "x" + size[1],
              "--set", "portal.base_url=" + origin,
              "--set", "quests.base_url=" + origin + "/quests/",
              "--set", "news.base_url=" + origin + "/news",
              "--set", "print.base_url=" + origin + "/print"];
  var scene = params.get("scene") || document.body.getAttribute("data-scene");
  if (scene && /^[A-Za-z0-9_]{1,64}$/.test(scene)) args.push("--scene", scene);
  var language = params.get("lang");
  if (language && /^[A-Za-z -]{2,32}$/.test(language)) args.push("--set", "start_language=" + language);

  window.Module = window.Module || {};
  // The game follows the window unless the page fixed its size.
  Module.glazelyFollowWindow = !/^(\d+)x(\d+)$/.test(params.get("size") || "");
  Module.canvas = canvas;
  Module.arguments = args;
  Module.glazelyFirstFrame = 0;
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.warn(text); };
  Module.setStatus = function (text) { if (status) status.textContent = text || ""; };
  Module.monitorRunDependencies = function (left) {
    if (status) status.textContent = left ? "Loading…" : "";
  };
  Module.glazelyShowError = function (title, text) {
    if (status) status.textContent = title + ": " + text;
  };
  // The host's answers to the game (docs/web.md): a message by method name to
  // the scene object of that name, with an optional text.
  window.GlazelyAnswer = function (objectName, method, text) {
    if (!Module.calledRun) return false;
    Module.ccall("glazely_host_answer", null, ["string", "string", "string"],
                 [String(objectName), String(method), text === undefined || text === null ? null : String(text)]);
    return true;
  };
  Module.onAbort = function (what) {
    if (status) status.textContent = "Glazely stopped: " + what;
  };
})();
