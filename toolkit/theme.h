// The widget theme: fonts, colours and image files read from a theme folder's theme.json. Every
// key has a default, so a missing or damaged theme still gives a usable (plain coloured) look.
#pragma once
#include <map>
#include <string>

#include "engine/types.h"
#include "toolkit/engine_names.h"

namespace toolkit {

struct ThemeImage {
    std::string path;  // asset path, e.g. "themes/theme_7/button.png"
    double inset = 0;  // 0: stretched whole; > 0: 9-slice with corners this many points wide
};

class Theme {
  public:
    // Reads <assetRoot>/<folder>/theme.json; keys that are missing or of the wrong type keep
    // their defaults. `folder` is relative to the asset root, e.g. "themes/theme_7/".
    static Theme load(const std::string& assetRoot, const std::string& folder);
    // The same parse on a text already read; a text that is no JSON object gives the defaults.
    static Theme parse(const std::string& jsonText, const std::string& folder);

    std::string folder = "themes/theme_7/";  // always ends with '/'
    std::string font = "system";             // body texts of every widget
    std::string titleFont = "system";        // titles of windows, dialogs and alerts
    Color textColor{0.1, 0.1, 0.12};         // body text on light panels
    Color titleColor{1, 1, 1};               // titles on the dark title strips
    Color accentColor{0.85, 0.2, 0.15};      // selection marks, scroll bar, caret
    Color buttonTextColor{1, 1, 1};          // labels on buttons ("buttonTextColor", else titleColor)
    double dimAlpha = 0.55;                  // black layer under modal windows, dialogs and alerts
    double progressBarHeight = 14;           // points

    const ThemeImage* image(const std::string& name) const;  // null when the theme names none
    const ThemeImage* icon(int number) const;                // theme icon N ("icon14"), or null

  private:
    std::map<std::string, ThemeImage> images_;
};

}  // namespace toolkit
