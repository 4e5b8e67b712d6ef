// One tab owns the game (Web Locks). A second tab of the site does not start a second game on the
// same saved state: it says the game is open elsewhere, offers to play here, and starts by itself once
// the other tab closes. The tab that loses the game stops at once, saves nothing more and says so; in
// view while no other tab plays, it loads the newer state. Where the browser has no Web Locks every tab
// starts, and the saved state's generation (saved_state.js) stops a stale one.
(function() {
  var LOCK = "kenzuli-game", PLAY_HERE = "kenzuli-play-here";
  var WAITING = "Kenzuli is open in another tab.";
  var LOST = "Kenzuli is now open in another tab. This one has stopped and saves nothing more.";
  var locks = typeof navigator !== "undefined" && navigator.locks && navigator.locks.request ? navigator.locks : null;
  var tab = Module.kzTab = {state: "starting"};  // then "waiting", "owner" or "lost"
  var message = null, waiting = null;

  var show = function(text, onPlayHere) {
    if (!message) {
      message = document.createElement("div");
      message.id = "kz-tab";
      message.style.cssText = "position:fixed;inset:0;z-index:10;display:flex;flex-direction:column;" +
        "align-items:center;justify-content:center;gap:24px;padding:24px;box-sizing:border-box;" +
        "background:#2C325B;color:#f3efe4;font:18px sans-serif;text-align:center;touch-action:manipulation";
      message.appendChild(document.createElement("p"));
      var button = document.createElement("button");
      button.id = "kz-play-here";
      button.textContent = "Play here";
      button.style.cssText = "font:bold 18px sans-serif;padding:12px 28px;border:0;border-radius:8px;" +
        "background:#b8322a;color:#fff";
      message.appendChild(button);
      document.body.appendChild(message);
    }
    message.firstChild.textContent = text;
    message.lastChild.onclick = onPlayHere;
    message.style.display = "flex";
  };
  var hide = function() { if (message) message.style.display = "none"; };

  // "Play here" in a tab that already ran the game: its state is old, so it starts again and takes over.
  var playHereAfterReload = function() {
    try { sessionStorage.setItem(PLAY_HERE, "1"); } catch (e) {}
    location.reload();
  };
  var askedToPlayHere = function() {
    try {
      var asked = sessionStorage.getItem(PLAY_HERE) === "1";
      sessionStorage.removeItem(PLAY_HERE);
      return asked;
    } catch (e) { return false; }
  };

  // One request for the lock; the game starts when it is granted and is lost when it is taken away.
  var request = function(options, start) {
    var granted = false;
    locks.request(LOCK, options, function(lock) {
      if (!lock) { wait(start); return; }
      granted = true;
      if (waiting) { waiting.abort(); waiting = null; }
      tab.state = "owner";
      hide();
      start();
      return new Promise(function() {});  // held for as long as the page lives
    }).catch(function() { if (granted) tab.lose(); });
  };
  var steal = function(start) { request({steal: true}, start); };
  var wait = function(start) {
    tab.state = "waiting";
    show(WAITING, function() { steal(start); });
    waiting = new AbortController();
    request({signal: waiting.signal}, start);  // granted when the other tab closes
  };

  // Calls start once this tab owns the game.
  tab.acquire = function(start) {
    if (!locks) { tab.state = "owner"; start(); return; }
    if (askedToPlayHere()) steal(start); else request({ifAvailable: true}, start);
  };

  // Another tab plays now: stop at once and say so.
  tab.lose = function() {
    if (tab.state === "lost") return;
    tab.state = "lost";
    if (Module.kzSaves) Module.kzSaves.stop();
    try { if (Module.pauseMainLoop) Module.pauseMainLoop(); } catch (e) {}
    Module.kzAudioHeld = true;  // no gesture starts the sound again (page_phone.js)
    try { if (Module.SDL2 && Module.SDL2.audioContext) Module.SDL2.audioContext.suspend(); } catch (e) {}
    show(LOST, playHereAfterReload);
    reloadWhenFree();
    // Once the other tab closes, a tab in view loads the newer state by itself.
    if (locks) locks.request(LOCK, function() {
      if (document.visibilityState !== "visible") return;  // given back: shown again, it looks anew
      location.reload();
      return new Promise(function() {});
    }).catch(function() {});
  };
  var reloadWhenFree = function() {
    if (tab.state !== "lost" || document.visibilityState !== "visible" || !locks || !locks.query) return;
    locks.query().then(function(state) {
      var named = function(l) { return l.name === LOCK; };
      if (!state.held.some(named) && !state.pending.some(named)) location.reload();
    }, function() {});
  };
  document.addEventListener("visibilitychange", reloadWhenFree);

  // The page's life-cycle reaches the game only while this tab owns it; a page shown again first
  // makes sure no other tab took the game meanwhile, so that an old state never pays time away.
  tab.playing = function() { return tab.state === "owner"; };
  tab.whenShown = function(then) {
    if (tab.state !== "owner") return;
    var go = function() { if (tab.state === "owner" && document.visibilityState === "visible") then(); };
    if (Module.kzSaves) Module.kzSaves.checkOwner(function(ours) { if (ours) go(); else tab.lose(); });
    else go();
  };
})();
