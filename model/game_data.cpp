/*
 * Looks up catalogue entries and chooses the images they are drawn with. The lookups read the
 * single list from structures() and translate between its indexes and positions counted from 1, so
 * positionOf and structureAt undo each other. The image functions leave the choice of file to
 * Picture::forLevel and add the size.
 */
#include "model/game_data.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace model::gameData {

namespace {

const char* const defaultRowPicture = "graphics/characters/itemSamurai.png";
constexpr Size defaultRowPictureSize{50, 59};

}  // namespace

const char* kindName(StructureKind kind) {
    switch (kind) {
        case StructureKind::building:
            return "building";
        case StructureKind::buildingBase:
            return "buildingBase";
        case StructureKind::clickBase:
            return "clickBase";
        case StructureKind::setting:
            return "setting";
    }
    // The switch covers each kind, so only a value cast from outside the enum gets here.
    return "setting";
}

const std::string& Picture::forLevel(double level) const {
    // Static because a reference to it is returned; an ordinary local would be gone before the
    // caller read it.
    static const std::string none;
    if (files.empty()) return none;
    if (!perLevel) return files.front();
    // A level beyond the list (only from a tampered saved state) shows the grandest picture
    // rather than reading past the end.
    const double index = std::clamp(std::floor(level), 0.0, static_cast<double>(files.size() - 1));
    // With four files, level 2.7 gives index 2 and level 9 gives index 3.
    return files[static_cast<std::size_t>(index)];
}

ImageRef listRowImage(const Structure& entry, double level) {
    if (!entry.picture.present()) return {defaultRowPicture, defaultRowPictureSize};
    return {entry.picture.forLevel(level), entry.picDim};
}

ImageRef infoWindowImage(const Structure& entry, double level) {
    return {entry.pictureBig.forLevel(level), entry.picDimBig};
}

const Structure& structureAt(int position) {
    assert(position >= 1 && position <= structureCount());
    return structures()[static_cast<std::size_t>(position - 1)];
}

int structureCount() {
    return static_cast<int>(structures().size());
}

std::optional<int> positionOf(const std::string& name) {
    const Catalogue& all = structures();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].name == name) return static_cast<int>(i + 1);
    }
    return std::nullopt;
}

}  // namespace model::gameData
