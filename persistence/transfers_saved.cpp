#include "persistence/transfers_saved.h"

#include "core/economy.h"
#include "core/game.h"

namespace persistence {
namespace {

using nlohmann::json;

const char* stageName(core::TransferStage stage) {
    switch (stage) {
        case core::TransferStage::RequestShown:
            return "request shown";
        case core::TransferStage::UserCheckSent:
            return "user check sent";
        case core::TransferStage::PointsSent:
            return "points sent";
    }
    return "";
}

}  // namespace

json savedTransfers(const core::Game& game) {
    json list = json::array();
    if (!game.partner) return list;
    for (const auto& t : game.partner->transfersUnderWay)
        list.push_back({{"taken", t->taken}, {"stage", stageName(t->stage)}});
    return list;
}

void giveBackUnsettled(core::Game& game, const std::optional<json>& saved) {
    if (!saved || !saved->is_array()) return;
    for (const auto& t : *saved) {
        if (!t.is_object() || !t.contains("taken") || !t["taken"].is_number()) continue;
        // Whatever the stage, the amount goes back. Before "points sent" the partner never had it. After,
        // the points request went out and no answer came: the partner may have counted it, but nothing
        // here can tell, and an unanswered request gives the amount back, as a network failure does.
        core::giveBack(game, t["taken"].get<double>());
    }
}

}  // namespace persistence
