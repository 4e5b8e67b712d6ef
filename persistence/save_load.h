// The saved state: the store "settings-2" and the routines that save and restore the game.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store.h"

namespace app {
struct Game;
}

namespace persistence {

inline constexpr const char* storeName = "settings-2";

class SaveLoad {  // `saveLoad`: the game's store, opened once per launch
public:
    // Opens the store, checks its entries and writes "version" = 1 when it has none.
    static std::unique_ptr<SaveLoad> open(const std::string& path, const std::string& integrityKey);
    std::optional<nlohmann::json> get(const std::string& key) const;  // absent when missing or tampered with
    bool set(const std::string& key, const nlohmann::json& value);     // written at once
    bool setAll(const std::vector<std::pair<std::string, nlohmann::json>>& entries);  // one transaction
    bool save();
    const platform::KeyValueStore& store() const { return *store_; }

private:
    explicit SaveLoad(std::unique_ptr<platform::KeyValueStore> store) : store_(std::move(store)) {}
    std::unique_ptr<platform::KeyValueStore> store_;
};

void saveGame(app::Game& game);  // writes the six saved values, all in one transaction
void loadGame(app::Game& game);  // restores them, with a new game's value for each one missing

}  // namespace persistence
