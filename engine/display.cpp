// The stage with its layers, the object factories, frame listeners, touch dispatch and drawing.
#include "engine/display.h"

#include <algorithm>
#include <filesystem>

namespace engine {

namespace {
std::shared_ptr<Group> newLayer(Group& stage) {
    auto g = std::make_shared<Group>();
    stage.insert(g);
    return g;
}

struct TouchTarget {
    std::shared_ptr<DisplayObject> object;
    bool onDrawing;  // p lies on its box, not only in a finger target's grown area
};

// Objects with listeners whose touch area holds p, topmost first; a group comes after the children
// it holds.
void collectTouchTargets(const Group& g, Point p, double finger, std::vector<TouchTarget>& out) {
    const auto& children = g.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const auto& child = *it;
        if (!child->visible) continue;
        if (const auto* sub = dynamic_cast<const Group*>(child.get()))
            collectTouchTargets(*sub, p, finger, out);
        if (!child->hasTouchListener()) continue;
        if (child->containsContentPoint(p))
            out.push_back({child, true});
        else if (child->inTouchArea(p, finger))
            out.push_back({child, false});
    }
}

// A finger target's grown area gives way where the finger lies on another finger target's drawing
// (rows side by side); over anything else (a frame, a dim layer) it holds.
void dropOverlappedGrowth(std::vector<TouchTarget>& targets) {
    for (std::size_t i = 0; i < targets.size();) {
        const bool yields =
            !targets[i].onDrawing &&
            std::any_of(targets.begin() + static_cast<std::ptrdiff_t>(i) + 1, targets.end(),
                        [](const TouchTarget& t) { return t.onDrawing && t.object->fingerTarget; });
        if (yields)
            targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}
}  // namespace

Display::Display(Renderer& renderer, std::string assetRoot)
    : renderer_(renderer), assetRoot_(std::move(assetRoot)), stage_(std::make_shared<Group>()) {
    stage_->isStage_ = true;
    sceneLayer_ = newLayer(*stage_);
    overlayLayer_ = newLayer(*stage_);
    modalLayer_ = newLayer(*stage_);
    alertLayer_ = newLayer(*stage_);
}

std::string Display::resolveImagePath(const std::string& path) const {
    const int density = metrics().imageDensity;
    const std::string key = std::to_string(density) + ":" + path;
    if (const auto it = resolved_.find(key); it != resolved_.end()) return it->second;
    std::string full = path;
    if (path.empty() || path.front() != '/') {
        full = assetRoot_;
        if (!full.empty() && full.back() != '/') full += '/';
        full += path;
    }
    // The twin of the screen's density, else the next coarser one there is (only the pictures drawn
    // large have a "@4x"), else the next finer one (the browser's package leaves out plain files
    // that have a "@2x").
    const int order[][3] = {{1, 2, 4}, {2, 1, 4}, {4, 2, 1}};
    for (int d : order[density >= 4 ? 2 : density >= 2 ? 1 : 0]) {
        std::string twin = resolutionPath(full, d);
        std::error_code ec;
        if (std::filesystem::is_regular_file(twin, ec)) {
            resolved_[key] = twin;
            return twin;
        }
    }
    resolved_[key] = full;  // missing: loading it fails, and the image draws nothing
    return full;
}

std::shared_ptr<Texture> Display::loadTexture(const std::string& resolvedPath) {
    auto it = textures_.find(resolvedPath);
    if (it != textures_.end())
        if (auto cached = it->second.lock()) return cached;
    auto texture = renderer_.loadImage(resolvedPath);
    if (!texture) return texture;
    textures_[resolvedPath] = texture;
    // The last pictures decoded stay loaded even while nothing shows them, so a list that is emptied
    // and filled again does not decode its pictures anew; older ones go when nothing shows them.
    recentTextures_[nextRecent_] = texture;
    nextRecent_ = (nextRecent_ + 1) % recentTextures_.size();
    return texture;
}

void Display::loadAhead(const std::string& path) {
    const std::string resolved = resolveImagePath(path);
    if (!together_.empty() && loadTogether(path, resolved)) return;
    loadTexture(resolved);
}

void Display::drawTogether(std::vector<std::string> paths) {
    together_.push_back({std::move(paths), {}});
}

// The picture's texture, loaded with the others it is drawn together with; null when it is in no
// such group.
std::shared_ptr<Texture> Display::loadTogether(const std::string& path, const std::string& resolvedPath) {
    for (Together& group : together_) {
        const auto at = std::find(group.paths.begin(), group.paths.end(), path);
        if (at == group.paths.end()) continue;
        const auto it = textures_.find(resolvedPath);
        if (it != textures_.end())
            if (auto cached = it->second.lock()) return cached;
        std::vector<std::string> resolved;
        for (const std::string& p : group.paths) resolved.push_back(resolveImagePath(p));
        group.loaded = renderer_.loadImages(resolved);
        for (std::size_t i = 0; i < resolved.size() && i < group.loaded.size(); ++i)
            if (group.loaded[i]) textures_[resolved[i]] = group.loaded[i];
        const auto index = static_cast<std::size_t>(at - group.paths.begin());
        return index < group.loaded.size() ? group.loaded[index] : nullptr;
    }
    return nullptr;
}

std::shared_ptr<Image> Display::newImage(Group& parent, const std::string& path, double width,
                                         double height) {
    auto image = std::make_shared<Image>();
    image->path = path;
    const std::string resolved = resolveImagePath(path);
    image->texture = together_.empty() ? nullptr : loadTogether(path, resolved);
    if (!image->texture) image->texture = loadTexture(resolved);
    image->setSize(width, height);
    parent.insert(image);
    return image;
}

std::shared_ptr<Text> Display::newText(Group& parent, const std::string& text, const TextStyle& style) {
    auto label = std::make_shared<Text>();
    label->renderer_ = &renderer_;
    label->style_ = style;
    label->text_ = text;
    label->measure();
    parent.insert(label);
    return label;
}

std::shared_ptr<Rect> Display::newRect(Group& parent, double width, double height, Color fill) {
    auto rect = std::make_shared<Rect>();
    rect->setSize(width, height);
    rect->fill = fill;
    parent.insert(rect);
    return rect;
}

std::shared_ptr<Group> Display::newGroup(Group& parent) {
    auto group = std::make_shared<Group>();
    parent.insert(group);
    return group;
}

FrameListenerId Display::addFrameListener(std::function<void()> listener) {
    const FrameListenerId id = nextFrameListener_++;
    // While the listeners run, the list must not move under the one that is running.
    (runningFrameListeners_ ? addedFrameListeners_ : frameListeners_).push_back({id, std::move(listener)});
    return id;
}

void Display::removeFrameListener(FrameListenerId id) {
    if (id == 0) return;
    std::erase_if(addedFrameListeners_, [id](const FrameListener& l) { return l.id == id; });
    auto it = std::find_if(frameListeners_.begin(), frameListeners_.end(),
                           [id](const FrameListener& l) { return l.id == id; });
    if (it == frameListeners_.end()) return;
    if (runningFrameListeners_)
        it->id = 0;  // swept after the run: it may be the one running now
    else
        frameListeners_.erase(it);
}

void Display::runFrameListeners() {
    if (runningFrameListeners_) return;
    runningFrameListeners_ = true;
    for (std::size_t i = 0; i < frameListeners_.size(); ++i)
        if (frameListeners_[i].id != 0) frameListeners_[i].fn();
    std::erase_if(frameListeners_, [](const FrameListener& l) { return l.id == 0; });
    for (auto& l : addedFrameListeners_) frameListeners_.push_back(std::move(l));
    addedFrameListeners_.clear();
    runningFrameListeners_ = false;
}

std::size_t Display::frameListenerCount() const {
    return addedFrameListeners_.size() +
           static_cast<std::size_t>(std::count_if(frameListeners_.begin(), frameListeners_.end(),
                                                  [](const FrameListener& l) { return l.id != 0; }));
}

void Display::setFocus(const std::shared_ptr<DisplayObject>& object, int touchId) {
    std::erase_if(focus_, [touchId](const auto& f) { return f.first == touchId; });
    if (object) focus_.emplace_back(touchId, object);
}

std::shared_ptr<DisplayObject> Display::focus(int touchId) const {
    for (const auto& f : focus_)
        if (f.first == touchId) return f.second.lock();
    return nullptr;
}

void Display::dispatchTouch(const TouchEvent& e) {
    const bool last = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled;
    if (e.phase == TouchPhase::Began) {
        setFocus(nullptr, e.id);  // a new touch with an old id starts afresh
    } else if (auto focused = focus(e.id)) {
        if (!focused->isRemoved()) {
            focused->deliverTouch(e);
            if (last) setFocus(nullptr, e.id);
            return;
        }
        setFocus(nullptr, e.id);  // its object has left the display: fall back to hit testing
    }
    // Targets are chosen before any listener runs, so listeners may change the tree freely.
    std::vector<TouchTarget> targets;
    collectTouchTargets(*stage_, {e.x, e.y}, metrics().fingerSize(), targets);
    dropOverlappedGrowth(targets);
    if (stage_->hasTouchListener()) targets.push_back({stage_, true});
    for (const auto& target : targets) {
        if (!target.object->isShown()) continue;  // hidden or removed by an earlier listener
        if (target.object->deliverTouch(e)) break;
    }
    if (last) setFocus(nullptr, e.id);
}

void Display::render(Color background) {
    const ScreenMetrics& m = metrics();
    renderer_.beginFrame(background);
    DrawContext root;
    root.toDevice = {
        m.scale, 0, 0, m.scale, m.bandWidth - m.originX * m.scale, m.bandHeight - m.originY * m.scale};
    drawPass_.draw(renderer_, *stage_, root, skipCovered_, background);
    drawBands(background);
    renderer_.endFrame();
}

void Display::drawBands(Color background) {
    // What reaches past the shown area (the back-light, a wide row) is painted over: the bands
    // beside the game stay plain.
    const ScreenMetrics& m = metrics();
    auto band = [this, background](double x, double y, double w, double h) {
        Quad q;
        q.x = x, q.y = y, q.width = w, q.height = h, q.anchorX = q.anchorY = 0;
        renderer_.fillQuad(q, background, 1);
    };
    const double w = m.pixelWidth, h = m.pixelHeight, bw = m.bandWidth, bh = m.bandHeight;
    if (bw > 0) band(0, 0, bw, h), band(w - bw, 0, bw, h);
    if (bh > 0) band(0, 0, w, bh), band(0, h - bh, w, bh);
}

void Display::onLayoutChange(const std::shared_ptr<DisplayObject>& owner, std::function<void()> place) {
    if (!runningLayoutListeners_)
        std::erase_if(layoutListeners_, [](const LayoutListener& l) { return l.owner.expired(); });
    layoutListeners_.push_back({owner, std::move(place)});
}

void Display::layoutChanged() {
    // By index and up to the count at the start: a listener may add listeners (a rebuilt dialog).
    const std::size_t count = layoutListeners_.size();
    runningLayoutListeners_ = true;
    for (std::size_t i = 0; i < count; ++i) {
        auto owner = layoutListeners_[i].owner.lock();
        if (!owner || owner->isRemoved()) continue;
        auto place = layoutListeners_[i].place;  // a copy: the listener may add to the list
        place();
    }
    runningLayoutListeners_ = false;
    std::erase_if(layoutListeners_, [](const LayoutListener& l) {
        auto owner = l.owner.lock();
        return !owner || owner->isRemoved();
    });
}

}  // namespace engine
