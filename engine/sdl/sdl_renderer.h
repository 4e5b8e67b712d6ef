// The Renderer on SDL2: a window's accelerated renderer, or a software renderer on an offscreen
// RGB888 surface (tests, screenshots, benchmarks). Images through SDL_image, texts through SDL_ttf.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <SDL.h>

#include "engine/renderer.h"
#include "engine/sdl/fonts.h"
#include "engine/sdl/text_sheet.h"
#include "engine/sdl/turned_copy.h"

namespace engine {

struct Rgb {  // one pixel read back from an offscreen frame
    std::uint8_t r = 0, g = 0, b = 0;
};

class SdlRenderer final : public Renderer {
  public:
    // Draws into `window` (not owned); vsync paces presentFrame. Null when no renderer can be made.
    // The screen's density is the window's output pixels per window point.
    static std::unique_ptr<SdlRenderer> forWindow(SDL_Window* window, const std::string& assetRoot,
                                                  bool vsync);
    // Draws into a surface of its own, width x height pixels. Needs no SDL_Init. The surface holds
    // at least capacityWidth x capacityHeight pixels, so the screen can later grow that far.
    static std::unique_ptr<SdlRenderer> offscreen(int width, int height, const std::string& assetRoot,
                                                  int capacityWidth = 0, int capacityHeight = 0);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    const ScreenMetrics& metrics() const override { return metrics_; }
    std::shared_ptr<Texture> loadImage(const std::string& path) override;
    // On an accelerated renderer: one sheet (engine/sdl/picture_sheet.h); in software, one by one.
    std::vector<std::shared_ptr<Texture>> loadImages(const std::vector<std::string>& paths) override;
    // On an accelerated renderer onto a sheet shared by texts (engine/sdl/text_sheet.h), where it fits.
    std::shared_ptr<Texture> renderText(const TextStyle& style, const std::string& text) override;
    Size measureText(const TextStyle& style, const std::string& text) override;
    void beginFrame(Color background) override;
    void drawTexture(const Texture& texture, const Quad& quad, double alpha, Color tint) override;
    void fillQuad(const Quad& quad, Color color, double alpha) override;
    // OpenGL and the like clip exactly; the software renderer's cut scaled copies sample otherwise.
    bool setClip(const PixelRect* clip) override;
    // OpenGL and the like, while not turned off: the software renderer keeps its quads.
    bool drawsOutlines() const override { return exactClip_ && outlines_; }
    void setDrawOutlines(bool on) { outlines_ = on; }  // off: whole quads, to compare the two
    void setReplace(bool on) { replace_ = on; }        // off: every draw blends (Quad::replace), to compare
    void setShareTexts(bool on) { shareTexts_ = on; }  // off: each new text a texture of its own, to compare
    void endFrame() override;

    void refreshMetrics();  // after the window changed size: scale to the new output size
    // Offscreen only: device pixels per screen point, as a phone's screen has them (tests).
    void setDensity(double density);
    // Offscreen only: the screen becomes width x height (within the surface's capacity); false if larger.
    bool resizeOffscreen(int width, int height);
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }  // the offscreen target; null for a window
    Rgb readPixel(int x, int y) const;                 // offscreen only: a pixel of the last frame
    bool savePng(const std::string& path) const;       // offscreen only: the last frame as PNG
    // For benchmarks comparing bare SDL: the texture a picture is drawn from (a sheet's, for one on it).
    static SDL_Texture* nativeTexture(const Texture& texture);

  private:
    explicit SdlRenderer(std::string assetRoot);
    TTF_Font* fontFor(const TextStyle& style);
    Size measureUncached(const TextStyle& style, const std::string& text);
    std::shared_ptr<Texture> textureFromSurface(SDL_Surface* surface, bool picture);
    std::shared_ptr<SDL_Texture> nativeFromSurface(SDL_Surface* surface);  // blended, linear
    std::shared_ptr<SDL_Texture> ownedTexture(SDL_Texture* t);  // blended, linear, freed by the last holder
    SDL_Surface* renderTextSurface(const TextStyle& style, const std::string& text);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    int offscreenWidth_ = 0, offscreenHeight_ = 0;  // the screen's part of surface_ (its top-left)
    SDL_Window* window_ = nullptr;                  // the window drawn into, for its density; null offscreen
    double offscreenDensity_ = 1;
    ScreenMetrics metrics_;
    std::unique_ptr<FontLibrary> fonts_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // textures outliving us must not free
    // Sizes of texts measured at the current scale: a tap's rising value or a rebuilt list row asks
    // again for texts it measured before.
    std::unordered_map<std::string, Size> measured_;
    bool ttfStarted_ = false;
    bool exactClip_ = false;              // not the software renderer
    bool outlines_ = true;                // see setDrawOutlines
    bool replace_ = true;                 // see setReplace
    bool shareTexts_ = true;              // see setShareTexts
    std::unique_ptr<TurnedCopy> turned_;  // offscreen only: turned copies without SDL's allocations
    // Accelerated only: the texts, drawn in runs from one texture (made at the first text).
    std::shared_ptr<TextSheet> texts_;
};

}  // namespace engine
