// The canvas's pixel ratio, which SDL reads when it makes the window and at every resize: the
// screen's, but no finer than the game's largest pictures carry (engine::canvasPixelRatio). At a
// phone's ratio of 3 that leaves about half the pixels to fill each frame, and every picture as sharp.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function() {
    var screen = (typeof devicePixelRatio === "number" && devicePixelRatio) || 1;
    var canvas = Module.canvas;
    var box = canvas && canvas.getBoundingClientRect();
    var choose = Module["_kzCanvasPixelRatio"];
    if (!box || !box.width || !box.height || !choose) return screen;
    return choose(box.width, box.height, screen);
  }
});
