#include "engine/sdl/text_sheet.h"

#include <algorithm>

#include "engine/sdl/picture_sheet.h"

namespace engine {

namespace {
// Shelves are made in heights of this step, so that texts of nearly the same size (a balance
// growing by a digit, a label drawn anew) share them.
constexpr int heightStep = 8;
}  // namespace

TextSheet::TextSheet(std::shared_ptr<SDL_Texture> texture)
    : texture_(std::move(texture)), width_(0), height_(0) {
    if (texture_) SDL_QueryTexture(texture_.get(), nullptr, nullptr, &width_, &height_);
}

TextSheet::~TextSheet() = default;

std::optional<int> TextSheet::take(Shelf& shelf, int width) {
    for (auto it = shelf.free.begin(); it != shelf.free.end(); ++it) {
        if (it->second - it->first < width) continue;
        const int at = it->first;
        it->first += width;
        if (it->first == it->second) shelf.free.erase(it);
        return at;
    }
    return std::nullopt;
}

std::optional<SDL_Rect> TextSheet::place(SDL_Surface* text) {
    if (!texture_ || !text) return std::nullopt;
    const int w = text->w + 2 * sheetBorder, h = text->h + 2 * sheetBorder;
    if (w > width_) return std::nullopt;
    const int shelfHeight = (h + heightStep - 1) / heightStep * heightStep;
    // The first shelf that is tall enough without wasting more than half of itself (or is empty
    // altogether), else a new one.
    std::optional<SDL_Rect> at;
    for (Shelf& shelf : shelves_) {
        const bool empty = shelf.free.size() == 1 && shelf.free.front() == std::make_pair(0, width_);
        if (shelf.height < h || (shelf.height > shelfHeight * 3 / 2 && !empty)) continue;
        if (const auto x = take(shelf, w)) {
            at = SDL_Rect{*x, shelf.top, w, h};
            break;
        }
    }
    if (!at) {
        if (used_ + shelfHeight > height_) return std::nullopt;
        shelves_.push_back({used_, shelfHeight, {{w, width_}}});
        if (shelves_.back().free.front().first == width_) shelves_.back().free.clear();
        at = SDL_Rect{0, used_, w, h};
        used_ += shelfHeight;
    }
    // The text with its border on a surface of its own, then onto the texture.
    SDL_Surface* bordered = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    const SDL_Rect inside{at->x + sheetBorder, at->y + sheetBorder, text->w, text->h};
    if (!bordered) {
        release(inside);
        return std::nullopt;
    }
    copyWithBorder(bordered, text, {sheetBorder, sheetBorder, text->w, text->h});
    SDL_UpdateTexture(texture_.get(), &*at, bordered->pixels, bordered->pitch);
    SDL_FreeSurface(bordered);
    return inside;
}

void TextSheet::release(const SDL_Rect& frame) {
    const int top = frame.y - sheetBorder, from = frame.x - sheetBorder, to = frame.x + frame.w + sheetBorder;
    const auto shelf =
        std::find_if(shelves_.begin(), shelves_.end(), [top](const Shelf& s) { return s.top == top; });
    if (shelf == shelves_.end()) return;
    auto& free = shelf->free;
    auto it = std::lower_bound(free.begin(), free.end(), std::make_pair(from, to));
    it = free.insert(it, {from, to});
    // Joined with the spans it touches.
    if (it + 1 != free.end() && it->second == (it + 1)->first) {
        it->second = (it + 1)->second;
        free.erase(it + 1);
    }
    if (it != free.begin() && (it - 1)->second == it->first) {
        (it - 1)->second = it->second;
        free.erase(it);
    }
    // Empty shelves at the bottom go, so that the rows are free for texts of any height.
    while (!shelves_.empty() && shelves_.back().free.size() == 1 &&
           shelves_.back().free.front() == std::make_pair(0, width_)) {
        used_ -= shelves_.back().height;
        shelves_.pop_back();
    }
}

int TextSheet::freeTexels() const {
    int free = (height_ - used_) * width_;
    for (const Shelf& s : shelves_)
        for (const auto& [from, to] : s.free) free += (to - from) * s.height;
    return free;
}

}  // namespace engine
