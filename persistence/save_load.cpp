#include "persistence/save_load.h"

#include "core/game.h"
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

std::unique_ptr<platform::KeyValueStore> openStore(const std::string& path, const std::string& integrityKey) {
    auto store = platform::KeyValueStore::open(path, integrityKey);
    if (!store->get("version")) store->set("version", 1);
    return store;
}

void saveGame(core::Game& game) {
    fetchServerTime(game, false);
    if (!game.store) return;
    json buildings = json::object();
    for (const auto& [name, level] : game.buildings) buildings[name] = level;
    json friends = json::object();
    for (const auto& [id, flag] : game.facebookRequests) friends[id] = flag;
    // One transaction, so that a save cut off half-way never leaves a balance that does not match
    // the holdings.
    game.store->setMany({{"pointsX", game.points},
                         {"adsViewed", game.adsViewed},
                         {"buildings5", buildings.dump()},
                         {"fbrequests", friends},
                         {"KVGname", game.KVGname},
                         {"runningOffline", game.runningOffline}});
}

void loadGame(core::Game& game) {
    auto& store = *game.store;
    game.points = number(store.get("pointsX")).value_or(model::encodeValue(0));
    game.adsViewed = number(store.get("adsViewed")).value_or(0);
    game.buildings = parseBuildings(store.get("buildings5"));
    game.facebookRequests = parseFriends(store.get("fbrequests"));
    const auto name = store.get("KVGname");
    game.KVGname = name && name->is_string() ? name->get<std::string>() : "";
    game.runningOffline = number(store.get("runningOffline")).value_or(0);
}

}  // namespace persistence
