#include "persistence/save_load.h"

#include "core/game.h"
#include "core/global_functions.h"
#include "model/scrambled.h"
#include "persistence/friends_text.h"
#include "persistence/server_time.h"
#include "persistence/transfers_saved.h"
#include "toolkit/ui.h"

namespace persistence {
namespace {

using nlohmann::json;

constexpr const char* savingTitle = "Saving";
constexpr const char* savingMessage =
    "Your progress cannot be saved: the device's storage is full or will not let the game write. "
    "Play on; the game saves again as soon as it can.";

std::optional<double> number(const std::optional<json>& value) {
    if (value && value->is_number()) return value->get<double>();
    return std::nullopt;
}

// The suspension marker is saved as the plain 0 when there is none: no scrambled number is 0 (each
// is K plus a square root), so the two never meet.
double storedMarker(const std::optional<model::Scrambled>& marker) {
    return marker ? marker->stored() : 0.0;
}
std::optional<model::Scrambled> markerOf(std::optional<double> stored) {
    if (!stored || *stored == 0) return std::nullopt;
    return model::Scrambled::fromStored(*stored);
}

model::Buildings parseBuildings(const std::optional<json>& value) {
    model::Buildings buildings;
    if (!value || !value->is_string()) return buildings;
    const json parsed = json::parse(value->get<std::string>(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return buildings;
    for (const auto& [name, level] : parsed.items())
        if (level.is_number()) buildings.emplace(name, model::Scrambled::fromStored(level.get<double>()));
    return buildings;
}

std::map<std::string, bool> parseFriends(const json* value) {
    std::map<std::string, bool> friends;
    if (!value || !value->is_object()) return friends;
    // The object's members come in key order, the map's own: each one goes in at the end.
    for (const auto& [id, flag] : value->get_ref<const json::object_t&>())
        if (flag.is_boolean()) friends.emplace_hint(friends.end(), id, flag.get<bool>());
    return friends;
}

}  // namespace

std::unique_ptr<engine::KeyValueStore> openStore(const std::string& path, const std::string& integrityKey) {
    auto store = engine::KeyValueStore::open(path, integrityKey);
    if (!store->get("version")) store->set("version", 1);
    return store;
}

void saveGame(core::Game& game) {
    fetchServerTime(game, false);
    if (!game.store) return;
    reportSaving(game, persistence::saveNow(game));
}

bool saveNow(core::Game& game) {
    if (!game.store) return false;
    json buildings = json::object();
    for (const auto& [name, level] : game.buildings) buildings[name] = level.stored();
    // One transaction, so that a save cut off half-way never leaves a balance that does not match
    // the holdings, nor one without a transfer's amount and without the record of that transfer.
    // The friends map may hold thousands of ids and seldom changes: it goes in only when it changed
    // since a save last wrote it, which the store would find unchanged anyway.
    std::vector<std::pair<std::string, json>> entries = {
        {"pointsX", game.points.stored()}, {"adsViewed", game.adsViewed}, {"buildings5", buildings.dump()}};
    const std::uint64_t friendChanges = game.facebookRequests.changes();
    const bool friendsChanged = game.saveRecord.friendsSaved != friendChanges;
    // Written as text straight from the map; an id the text cannot hold is left to the store to refuse.
    std::vector<std::pair<std::string, std::string>> texts;
    if (friendsChanged) {
        if (auto text = friendsText(game.facebookRequests))
            texts.emplace_back("fbrequests", std::move(*text));
        else
            entries.emplace_back("fbrequests", json(game.facebookRequests.ids()));
    }
    entries.emplace_back("KVGname", game.KVGname);
    entries.emplace_back("runningOffline", storedMarker(game.runningOffline));
    entries.emplace_back(transfersKey, savedTransfers(game));
    const bool saved = game.store->setMany(std::move(entries), std::move(texts));
    if (saved && friendsChanged) game.saveRecord.friendsSaved = friendChanges;
    return saved;
}

void reportSaving(core::Game& game, bool saved) {
    bool& shown = game.saveRecord.cannotSaveShown;
    if (saved || shown || !game.platform.hasUi()) {
        shown = shown && !saved;
        return;
    }
    shown = true;
    game.platform.ui().showAlert(savingTitle, savingMessage, {"OK"}, core::emptyListener,
                                 toolkit::AlertCopies::Allowed);
}

void followSaving(core::Game& game) {
    game.store->onSavingFailing([&game](bool failing) { reportSaving(game, !failing); });
}

void loadGame(core::Game& game) {
    auto& store = *game.store;
    const auto points = number(store.get("pointsX"));
    game.points = points ? model::Scrambled::fromStored(*points) : model::encodeValue(0);
    restoreTransfers(game, store.get(transfersKey));
    game.adsViewed = number(store.get("adsViewed")).value_or(0);
    game.buildings = parseBuildings(store.get("buildings5"));
    game.facebookRequests = parseFriends(store.find("fbrequests"));
    const auto name = store.get("KVGname");
    game.KVGname = name && name->is_string() ? name->get<std::string>() : "";
    game.runningOffline = markerOf(number(store.get("runningOffline")));
}

}  // namespace persistence
