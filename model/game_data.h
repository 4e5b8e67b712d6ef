// gameData: the game's fixed economy: the tuning constants and the structure catalogue, read-only.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace model::gameData {

inline constexpr int maxClickRate = 7;       // game ticks per second; each adds a seventh of the income
inline constexpr double building_pow = 1.3;  // price growth per owned level of a "building"
inline constexpr double upClickBase = 3;     // price growth per owned level of a "clickBase"
inline constexpr double upBuildingBase = 2;  // price growth per owned level of a "buildingBase"

enum class StructureKind { building, buildingBase, clickBase, setting };  // the four kinds of entry

const char* kindName(StructureKind kind);  // "building", "buildingBase", "clickBase" or "setting"

struct SecondEffect {    // a further bonus; only kind "buildingBase" has an effect
    std::string kind;    // "buildingBase" (anything else changes nothing)
    double amount = 0;   // bonus fraction per owned level (0.01 is one per cent)
    std::string target;  // name of the structure it improves, or "all"
};

struct Size {  // width and height in points
    double width = 0;
    double height = 0;
};

struct Picture {                                      // one image file, or one per level
    std::vector<std::string> files;                   // empty when the entry has none
    bool perLevel = false;                            // a list: the file at position level + 1 shows
    bool present() const { return !files.empty(); }   // whether any file is given
    const std::string& forLevel(double level) const;  // the file to show at an owned level (0 = not owned)
};

struct Structure {                                // one catalogue entry
    std::string name;                             // unique; the key of the owned-levels map
    StructureKind type = StructureKind::setting;  // the kind
    double effect = 0;                            // "building": points per second per level, before bonuses
    std::optional<SecondEffect> secondEffect;     // optional further bonus
    double base = 0;                              // purchasable: price of the first level
    std::string description;                      // one short line in capitals under the name
    std::string info;                             // purchasable: the info window's long text
    Picture picture;                              // list-row image (absent: the default samurai)
    Size picDim;                                  // list-row image size, wherever picture is present
    Picture pictureBig;                           // purchasable: info-window image
    Size picDimBig;                               // purchasable: info-window image size
    double xAnchor = 0.5;                         // horizontal anchor of the list-row image
    double yAnchor = 0.5;                         // vertical anchor of the list-row image
    double strength = 0;                          // "buildingBase"/"clickBase": fraction per owned level
    std::string building;                         // "buildingBase": name of the structure it improves
    std::optional<int> maxLvl;                    // optional level bound (stops at maxLvl - 1)
    bool purchasable() const { return type != StructureKind::setting; }  // every kind but "setting"
};

struct ImageRef {      // an image file with the size it is drawn at
    std::string file;  // path from the repository root
    Size size;         // in points
};

// The list-row image at an owned level; an entry without a picture shows the default samurai.
ImageRef listRowImage(const Structure& entry, double level);     // file and size of the list-row image
ImageRef infoWindowImage(const Structure& entry, double level);  // info-window image at an owned level

using Catalogue = std::vector<Structure>;  // entries in catalogue order (position 1 first)

const Catalogue& structures();               // the game's catalogue, 29 entries
const Structure& structureAt(int position);  // the entry at a position counted from 1 (1..structureCount())
int structureCount();                        // number of entries (29)
std::optional<int> positionOf(const std::string& name);  // position of the entry with this name, if any

inline constexpr int peopleBandFirst = 1;     // first position of the people band (bottom icon 2)
inline constexpr int peopleBandLast = 11;     // last position of the people band
inline constexpr int flaskBandFirst = 12;     // first position of the flask band (bottom icon 3)
inline constexpr int flaskBandLast = 23;      // last position of the flask band
inline constexpr int settingsBandFirst = 24;  // first setting row (bottom icon 4)
inline constexpr int settingsBandLast = 29;   // last setting row; the catalogue ends here

}  // namespace model::gameData
