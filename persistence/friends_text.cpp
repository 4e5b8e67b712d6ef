#include "persistence/friends_text.h"

#include <nlohmann/json.hpp>

#include "engine/storage/utf8.h"

namespace persistence {
namespace {

// Printable ASCII other than the quote and the backslash stands in a JSON string as it is.
bool writtenAsItIs(const std::string& id) {
    for (const unsigned char c : id)
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
    return true;
}

// Any other id goes through the JSON library's own escaping, so the text stays the library's;
// one that is not UTF-8 has no JSON text (checked first: the browser build cannot catch).
bool appendEscaped(std::string& out, const std::string& id) {
    if (!engine::validUtf8(id)) return false;
    out += nlohmann::json(id).dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    return true;
}

}  // namespace

std::optional<std::string> friendsText(const model::RewardedFriends& friends) {
    std::size_t size = 2;
    for (const auto& [id, rewarded] : friends) size += id.size() + 9;
    std::string out;
    out.reserve(size);
    out += '{';
    for (const auto& [id, rewarded] : friends) {
        if (out.size() > 1) out += ',';
        if (writtenAsItIs(id)) {
            out += '"';
            out += id;
            out += '"';
        } else if (!appendEscaped(out, id)) {
            return std::nullopt;
        }
        out += rewarded ? ":true" : ":false";
    }
    out += '}';
    return out;
}

}  // namespace persistence
