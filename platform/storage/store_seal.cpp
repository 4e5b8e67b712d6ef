#include "platform/storage/store_seal.h"

#include <nlohmann/json.hpp>

#include "platform/digest.h"

namespace platform::storage {

using nlohmann::json;

namespace {

// `value` as a JSON string: quotes, backslashes and control characters escaped, the rest as it is.
void appendJsonString(std::string& out, std::string_view value) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

std::string rowDigest(std::string_view integrityKey, std::string_view key, std::string_view valueText,
                      DigestForm form) {
    std::string hashed;
    hashed.reserve(valueText.size() + key.size() + 24);
    if (form == DigestForm::sealed) hashed += 's';
    hashed += std::to_string(key.size());
    hashed += ':';
    hashed += key;
    hashed += valueText;
    return hmacSha512Hex(integrityKey, hashed);
}

// Written by hand: every save writes a seal, and building a JSON tree for it costs more than the
// rest of a small save. Keys come from the store's own entries, valid UTF-8; marks are hex digits.
std::string sealText(const Seal& seal) {
    std::string text;
    text.reserve(40 + seal.digests.size() * 56);
    text += "{\"entries\":{";
    for (const auto& [key, mark] : seal.digests) {
        if (text.back() != '{') text += ',';
        appendJsonString(text, key);
        text += ':';
        appendJsonString(text, mark);
    }
    return text + "},\"save\":" + std::to_string(seal.save) + "}";
}

std::optional<Seal> parseSeal(std::string_view text) {
    const json parsed = json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    const auto save = parsed.find("save");
    const auto entries = parsed.find("entries");
    if (save == parsed.end() || !save->is_number_unsigned() || entries == parsed.end() ||
        !entries->is_object())
        return std::nullopt;
    Seal seal;
    seal.save = save->get<std::uint64_t>();
    for (const auto& [key, digest] : entries->items()) {
        if (!digest.is_string()) return std::nullopt;
        seal.digests.emplace(key, digest.get<std::string>());
    }
    return seal;
}

}  // namespace platform::storage
