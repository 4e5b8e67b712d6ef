/*
 * Builds one JSON object per structure, key by key, and collects them in an array in catalogue
 * order; ordered_json writes the keys out in the order they were inserted. Parts an entry lacks,
 * and anchors at their usual value, are left out, so a reader must treat a missing key as
 * meaningful.
 */
#include "catalogue_json.h"

namespace balance {

namespace {

using model::gameData::Picture;
using model::gameData::Size;
using model::gameData::Structure;
using model::gameData::StructureKind;

// perLevel picks the JSON shape, a list of files or one plain string. The string case needs at
// least one file, which entryJson ensures by asking present() first.
nlohmann::ordered_json pictureJson(const Picture& picture) {
    if (picture.perLevel) return picture.files;
    return picture.files.front();
}

nlohmann::ordered_json sizeJson(const Size& size) {
    return nlohmann::ordered_json::array({size.width, size.height});
}

nlohmann::ordered_json entryJson(const Structure& e) {
    nlohmann::ordered_json j;
    j["name"] = e.name;
    j["type"] = model::gameData::kindName(e.type);
    if (e.type == StructureKind::building) j["effect"] = e.effect;
    // Written as a three-element array: kind, amount, target.
    if (e.secondEffect)
        j["secondEffect"] = {e.secondEffect->kind, e.secondEffect->amount, e.secondEffect->target};
    if (e.purchasable()) j["base"] = e.base;
    j["description"] = e.description;
    if (!e.info.empty()) j["info"] = e.info;
    if (e.picture.present()) {
        j["picture"] = pictureJson(e.picture);
        j["picDim"] = sizeJson(e.picDim);
    }
    if (e.pictureBig.present()) {
        j["pictureBig"] = pictureJson(e.pictureBig);
        j["picDimBig"] = sizeJson(e.picDimBig);
    }
    // 0.5 is exact in binary, so the plain comparison is reliable.
    if (e.xAnchor != 0.5) j["xAnchor"] = e.xAnchor;
    if (e.yAnchor != 0.5) j["yAnchor"] = e.yAnchor;
    if (e.type == StructureKind::buildingBase || e.type == StructureKind::clickBase)
        j["strength"] = e.strength;
    if (e.type == StructureKind::buildingBase) j["building"] = e.building;
    if (e.maxLvl) j["maxLvl"] = *e.maxLvl;
    return j;
}

}  // namespace

nlohmann::ordered_json catalogueJson(const model::gameData::Catalogue& catalogue) {
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const Structure& e : catalogue) all.push_back(entryJson(e));
    return all;
}

}  // namespace balance
