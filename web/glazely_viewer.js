// The pot viewer's page (/viewer/?pot=USER/POT) and the web print shop
// (/viewer/?pot=USER/POT&print=1). The game calls the page's SayHello when it
// is ready; the page then sends LoadPot with the pot to show. A page that
// embeds this one (same origin only) hears the hello as a message
// {glazely: "hello"} and may send {LoadPot: "USER/POT"} itself.
(function () {
  var params = new URLSearchParams(window.location.search);
  var potPath = /^\d{1,15}\/\d{1,15}$/;
  var pot = params.get("pot") || "";
  if (!potPath.test(pot)) pot = "";
  var print = params.get("print") === "1";
  // The object that takes LoadPot in each scene.
  var target = print ? "Print Shop" : "Viewer";
  document.body.setAttribute("data-scene", print ? "GlazelyShopWeb" : "GlazelyViewer");

  window.Module = window.Module || {};
  // The player's saves stay out of these pages (web/glazely_pre.js).
  Module.glazelyKeepData = false;
  Module.glazelyHellos = [];
  // The print service's page of a design opens when its upload is answered,
  // not at the visitor's click, so a browser may block the new tab; these
  // pages hold nothing to lose, so the page then opens in this tab.
  Module.glazelyOpenUrl = function (url) {
    var tab = window.open(url, "_blank");
    if (tab) {
      try { tab.opener = null; } catch (e) { /* another origin */ }
      return;
    }
    window.location.assign(url);
  };

  function load(path) {
    if (!potPath.test(path)) return false;
    Module.glazelyLoadedPot = path;
    return window.GlazelyAnswer(target, "LoadPot", path);
  }
  window.SayHello = function (text) {
    Module.glazelyHellos.push(String(text));
    if (pot) load(pot);
    if (window.parent !== window) window.parent.postMessage({ glazely: "hello", text: String(text) }, window.location.origin);
  };
  window.addEventListener("message", function (e) {
    if (e.origin !== window.location.origin || !e.data || typeof e.data.LoadPot !== "string") return;
    load(e.data.LoadPot);
  });
})();
