// Texts on one shared texture, so that an accelerated renderer draws a run of them (the header's
// labels, one after the other in every frame) in one batch. Each text takes a place on a shelf of
// its height, with a border of its edge texels as picture sheets have; its place is free again once
// its texture goes. A text for which no place is left gets a texture of its own.
#pragma once
#include <SDL.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class TextSheet {
  public:
    // An empty sheet on `texture` (32-bit ABGR8888, blended); nothing placed when it is null.
    explicit TextSheet(std::shared_ptr<SDL_Texture> texture);
    ~TextSheet();
    TextSheet(const TextSheet&) = delete;
    TextSheet& operator=(const TextSheet&) = delete;

    // Copies the text's pixels into a free place and gives it (without the border); nothing when no
    // place is large enough.
    std::optional<SDL_Rect> place(SDL_Surface* text);
    void release(const SDL_Rect& frame);  // the place is free again
    // The texture, shared with the texts drawn from it (it outlives the sheet while they do).
    const std::shared_ptr<SDL_Texture>& texture() const { return texture_; }
    int freeTexels() const;  // on the shelves and below them, for tests

  private:
    struct Shelf {
        int top, height;                        // texels, border included
        std::vector<std::pair<int, int>> free;  // free spans [from, to), in order
    };
    std::optional<int> take(Shelf& shelf, int width);  // the span's start
    std::shared_ptr<SDL_Texture> texture_;
    int width_, height_;
    std::vector<Shelf> shelves_;  // top to bottom
    int used_ = 0;                // rows taken by shelves
};

}  // namespace engine
