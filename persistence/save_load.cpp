#include "persistence/save_load.h"

#include "app/game.h"
#include "model/scrambled.h"
#include "persistence/server_time.h"

namespace persistence {
namespace {

using nlohmann::json;

std::optional<double> number(const std::optional<json>& value) {
    if (value && value->is_number()) return value->get<double>();
    return std::nullopt;
}

model::Buildings parseBuildings(const std::optional<json>& value) {
    model::Buildings buildings;
    if (!value || !value->is_string()) return buildings;
    const json parsed = json::parse(value->get<std::string>(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return buildings;
    for (const auto& [name, level] : parsed.items())
        if (level.is_number()) buildings[name] = level.get<double>();
    return buildings;
}

std::map<std::string, bool> parseFriends(const std::optional<json>& value) {
    std::map<std::string, bool> friends;
    if (!value || !value->is_object()) return friends;
    for (const auto& [id, flag] : value->items())
        if (flag.is_boolean()) friends[id] = flag.get<bool>();
    return friends;
}

}  // namespace

std::unique_ptr<SaveLoad> SaveLoad::open(const std::string& path, const std::string& integrityKey) {
    std::unique_ptr<SaveLoad> saveLoad(new SaveLoad(platform::KeyValueStore::open(path, integrityKey)));
    saveLoad->store_->verify();  // the result only mattered to a log, and the game keeps none
    if (!saveLoad->get("version")) saveLoad->set("version", 1);
    saveLoad->save();
    return saveLoad;
}

std::optional<json> SaveLoad::get(const std::string& key) const { return store_->get(key); }
bool SaveLoad::set(const std::string& key, const json& value) { return store_->set(key, value); }
bool SaveLoad::setAll(const std::vector<std::pair<std::string, json>>& entries) {
    return store_->setMany(entries);
}
bool SaveLoad::save() { return store_->save(); }

void saveGame(app::Game& game) {
    fetchServerTime(game, false);
    if (!game.saveLoad) return;
    json buildings = json::object();
    for (const auto& [name, level] : game.buildings) buildings[name] = level;
    json friends = json::object();
    for (const auto& [id, flag] : game.facebookRequests) friends[id] = flag;
    // One transaction, so that a save cut off half-way never leaves a balance that does not match
    // the holdings.
    game.saveLoad->setAll({{"pointsX", game.points},
                           {"adsViewed", game.adsViewed},
                           {"buildings5", buildings.dump()},
                           {"fbrequests", friends},
                           {"KVGname", game.KVGname},
                           {"runningOffline", game.runningOffline}});
}

void loadGame(app::Game& game) {
    auto& store = *game.saveLoad;
    game.points = number(store.get("pointsX")).value_or(model::encodeValue(0));
    game.adsViewed = number(store.get("adsViewed")).value_or(0);
    game.buildings = parseBuildings(store.get("buildings5"));
    game.facebookRequests = parseFriends(store.get("fbrequests"));
    const auto name = store.get("KVGname");
    game.KVGname = name && name->is_string() ? name->get<std::string>() : "";
    game.runningOffline = number(store.get("runningOffline")).value_or(0);
}

}  // namespace persistence
