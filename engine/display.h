// The display tree: images, texts, rectangles and groups with anchors, opacity, tint, scale,
// rotation and stacking order, as a phone game engine offers them. Coordinates are content points
// (320 x 480, origin top-left, y down); rotation is in degrees, clockwise.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/display_draw.h"
#include "engine/display_object.h"
#include "engine/renderer.h"

namespace engine {

using FrameListenerId = std::uint64_t;

// Owns the stage and makes display objects. The stage holds four layers, bottom to top: scenes,
// overlays above every scene (flashes, rising texts), modal windows and dialogs, alerts.
class Display {
  public:
    explicit Display(Renderer& renderer, std::string assetRoot);
    const ScreenMetrics& metrics() const { return renderer_.metrics(); }
    Renderer& renderer() { return renderer_; }
    const std::string& assetRoot() const { return assetRoot_; }

    Group& stage() { return *stage_; }
    Group& sceneLayer() { return *sceneLayer_; }
    Group& overlayLayer() { return *overlayLayer_; }
    Group& modalLayer() { return *modalLayer_; }
    Group& alertLayer() { return *alertLayer_; }

    // Factories: the new object is put on top of `parent`. Image sizes are in points; the "@2x"
    // file is loaded where the screen asks for it. A missing file gives an image that draws nothing.
    std::shared_ptr<Image> newImage(Group& parent, const std::string& path, double width, double height);
    std::shared_ptr<Text> newText(Group& parent, const std::string& text, const TextStyle& style);
    std::shared_ptr<Rect> newRect(Group& parent, double width, double height, Color fill = white);
    std::shared_ptr<Group> newGroup(Group& parent);
    std::string resolveImagePath(const std::string& path) const;  // full path, "@2x" chosen
    // Pictures drawn many times side by side (the falling stars): when one of them is first
    // needed, all are loaded together (Renderer::loadImages, one texture where that batches their
    // draws) and stay loaded. Again at each new choice of resolution.
    void drawTogether(std::vector<std::string> paths);
    // Decodes a picture now, ahead of its first image, and keeps it loaded (as the last pictures
    // decoded are): a scene about to open does not wait for it.
    void loadAhead(const std::string& path);

    // Per-frame handlers, in the order they were added; one added while they run starts next frame.
    FrameListenerId addFrameListener(std::function<void()> listener);
    void removeFrameListener(FrameListenerId id);
    void runFrameListeners();
    std::size_t frameListenerCount() const;  // listeners that will run next frame

    // Touches arrive here in content coordinates. A touch that began on an object with focus goes
    // to it alone; otherwise the shown objects with listeners are asked top-down until one handles it.
    void dispatchTouch(const TouchEvent& e);
    void setFocus(const std::shared_ptr<DisplayObject>& object, int touchId);  // null clears it
    std::shared_ptr<DisplayObject> focus(int touchId) const;                   // the focused object, or null

    // Draws the whole stage through the renderer. What opaque objects drawn later hide completely
    // is left out, and what they hide in part is clipped; the picture is the same either way.
    void render(Color background = black);
    void setSkipCovered(bool on) { skipCovered_ = on; }  // off: every shown object is drawn whole
    // The last frame's cost: pixels filled (against the screen's), objects drawn, skipped, clipped.
    const FrameStats& frameStats() const { return drawPass_.stats(); }

    // The screen changed shape (a resized window, a turned phone): `place` puts `owner` and what
    // belongs to it where the new metrics say, after every later change, for as long as `owner`
    // lives and is on the display. The code that first places an element is the code to hand over.
    void onLayoutChange(const std::shared_ptr<DisplayObject>& owner, std::function<void()> place);
    // The backend recomputed the metrics: every live owner's `place` runs, oldest first; one added
    // meanwhile (a dialog built again) waits for the next change.
    void layoutChanged();

  private:
    Renderer& renderer_;
    std::string assetRoot_;
    std::shared_ptr<Group> stage_, sceneLayer_, overlayLayer_, modalLayer_, alertLayer_;
    struct FrameListener {
        FrameListenerId id;
        std::function<void()> fn;
    };
    std::vector<FrameListener> frameListeners_;
    std::vector<FrameListener> addedFrameListeners_;  // added while the listeners run
    bool runningFrameListeners_ = false;
    FrameListenerId nextFrameListener_ = 1;
    std::vector<std::pair<int, std::weak_ptr<DisplayObject>>> focus_;
    struct LayoutListener {
        std::weak_ptr<DisplayObject> owner;
        std::function<void()> place;
    };
    std::vector<LayoutListener> layoutListeners_;
    bool runningLayoutListeners_ = false;  // then the list only grows, so indices stay valid
    std::unordered_map<std::string, std::weak_ptr<Texture>> textures_;  // by resolved path
    // Resolved paths by asset path and resolution, so a falling star never asks the disk again.
    mutable std::unordered_map<std::string, std::string> resolved_;
    std::array<std::shared_ptr<Texture>, 64> recentTextures_;  // kept loaded, oldest replaced first
    std::size_t nextRecent_ = 0;
    std::shared_ptr<Texture> loadTexture(const std::string& resolvedPath);
    std::shared_ptr<Texture> loadTogether(const std::string& path, const std::string& resolvedPath);
    struct Together {
        std::vector<std::string> paths;                // as the game names them
        std::vector<std::shared_ptr<Texture>> loaded;  // their textures at the last resolution
    };
    std::vector<Together> together_;
    void drawBands(Color background);  // over the bands beside the shown area, when the screen has them
    DrawPass drawPass_;
    bool skipCovered_ = true;
};

}  // namespace engine
