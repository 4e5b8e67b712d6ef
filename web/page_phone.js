// Runs before the game starts: what a phone's browser needs around the canvas.
// - Sound: browsers start the page's audio only from a gesture they count (touchend, pointerup,
//   click, keydown; not touchstart). Each such gesture resumes the audio when it is not running,
//   so the first finger tap starts the sound, and the first tap after an interruption (a call, the
//   page hidden) starts it again. While Module.kzAudioHeld is true (the game keeps its sound
//   paused), gestures leave it alone.
// - The canvas follows a change of the screen's pixel ratio (a zoom, another monitor) as it follows
//   a resize.
// - The hidden text field stays inside the visual viewport, above the on-screen keyboard, so the
//   browser never scrolls the page to show it.
var Module = typeof Module !== "undefined" ? Module : {};
(function() {
  var audioContext = function() { return Module.SDL2 && Module.SDL2.audioContext; };
  var resumeAudio = function() {
    var ctx = audioContext();
    if (!ctx || ctx.state === "running" || ctx.state === "closed" || Module.kzAudioHeld) return;
    if (document.visibilityState !== "visible") return;
    var resumed = ctx.resume();
    if (resumed && resumed.catch) resumed.catch(function() {});
  };
  ["touchend", "pointerup", "click", "keydown"].forEach(function(type) {
    window.addEventListener(type, resumeAudio, {capture: true, passive: true});
  });
  // Some browsers let a page shown again resume without a gesture; where not, the next tap does.
  document.addEventListener("visibilitychange", resumeAudio);

  var watchPixelRatio = function() {
    if (!window.matchMedia) return;
    var query = window.matchMedia("(resolution: " + window.devicePixelRatio + "dppx)");
    var changed = function() {
      query.removeEventListener("change", changed);
      window.dispatchEvent(new Event("resize"));  // SDL sizes the canvas again, at the new ratio
      watchPixelRatio();
    };
    query.addEventListener("change", changed);
  };
  watchPixelRatio();

  var followKeyboard = function() {
    var input = document.getElementById("kz-text");
    var view = window.visualViewport;
    if (!input || !view) return;
    input.style.transform = "translate(" + view.offsetLeft + "px, " + view.offsetTop + "px)";
  };
  if (window.visualViewport) {
    window.visualViewport.addEventListener("resize", followKeyboard);
    window.visualViewport.addEventListener("scroll", followKeyboard);
  }
  // A focused field may still make a browser scroll the page: the game's canvas stays in place.
  window.addEventListener("scroll", function() { if (window.scrollY || window.scrollX) window.scrollTo(0, 0); });
})();
