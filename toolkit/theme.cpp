/*
 * Reads a theme folder's theme.json into a Theme, laying whatever values pass their checks over
 * the defaults set in the class. Loading only finds and reads the file; parsing does the rest, so
 * a file that can't be opened and one with bad text end the same way. The small readers leave
 * their target untouched when a key is missing or unfit, which is how one bad entry spares the
 * others.
 */
#include "toolkit/theme.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace toolkit {
namespace {

using nlohmann::json;

// An empty string counts as missing: "font": "" keeps "system".
void readString(const json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string() && !it->get<std::string>().empty()) out = it->get<std::string>();
}

void readNumber(const json& j, const char* key, double& out, double lo, double hi) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return;
    double v = it->get<double>();
    // Out of range is ignored, not clamped: a dimAlpha of 1.5 keeps 0.55.
    if (v >= lo && v <= hi) out = v;
}

bool readColor(const json& j, const char* key, Color& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 3) return false;
    double c[3];
    for (int i = 0; i < 3; ++i) {
        const json& v = (*it)[i];
        if (!v.is_number()) return false;
        c[i] = v.get<double>();
        if (!(c[i] >= 0 && c[i] <= 1)) return false;
    }
    // Written only once all three parts have passed, so [0.2, 0.4, 3] changes nothing.
    out = Color{c[0], c[1], c[2]};
    return true;
}

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

Theme Theme::parse(const std::string& jsonText, const std::string& folder) {
    Theme t;
    t.folder = withSlash(folder);
    // The false turns exceptions off: bad text gives a discarded value, tested next.
    json j = json::parse(jsonText, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return t;
    readString(j, "font", t.font);
    readString(j, "titleFont", t.titleFont);
    readColor(j, "textColor", t.textColor);
    readColor(j, "titleColor", t.titleColor);
    readColor(j, "accentColor", t.accentColor);
    // Has to follow the reading of titleColor, so that a theme setting only that one gets it on
    // its buttons too.
    if (!readColor(j, "buttonTextColor", t.buttonTextColor)) t.buttonTextColor = t.titleColor;
    readNumber(j, "dimAlpha", t.dimAlpha, 0, 1);
    readNumber(j, "progressBarHeight", t.progressBarHeight, 1, 100);
    auto images = j.find("images");
    if (images != j.end() && images->is_object()) {
        for (auto it = images->begin(); it != images->end(); ++it) {
            const json& v = it.value();
            if (!v.is_array() || v.empty() || !v[0].is_string() || v[0].get<std::string>().empty()) continue;
            ThemeImage img{t.folder + v[0].get<std::string>(), 0};
            if (v.size() > 1 && v[1].is_number() && v[1].get<double>() > 0) img.inset = v[1].get<double>();
            t.images_[it.key()] = img;
        }
    }
    return t;
}

Theme Theme::load(const std::string& assetRoot, const std::string& folder) {
    std::string root = assetRoot.empty() ? std::string() : withSlash(assetRoot);
    std::ifstream in(root + withSlash(folder) + "theme.json", std::ios::binary);
    if (!in) return parse("", folder);
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), folder);
}

// Points into this theme's own map, so the result must not outlive the theme.
const ThemeImage* Theme::image(const std::string& name) const {
    auto it = images_.find(name);
    return it == images_.end() ? nullptr : &it->second;
}

const ThemeImage* Theme::icon(int number) const {
    return number > 0 ? image("icon" + std::to_string(number)) : nullptr;
}

}  // namespace toolkit
