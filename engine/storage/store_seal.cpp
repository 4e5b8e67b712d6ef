#include "engine/storage/store_seal.h"

#include <set>

#include "engine/storage/digest.h"
#include "engine/storage/hex.h"

namespace engine::storage {

using nlohmann::json;

namespace {

struct Seal {
    std::uint64_t save = 0;                                 // saves made so far, this one included
    std::map<std::string, std::string, std::less<>> marks;  // each entry's sealMark in this save
};

// What the seal keeps of a row's digest: its first 128 bits. The seal's own digest vouches for it,
// and no two rows the game ever writes share that much of a digest, so it names the row as surely
// as the whole would, at a quarter of the bytes every save writes.
std::string sealMark(std::string_view rowDigest) {
    return std::string(rowDigest.substr(0, 32));
}

// `value` as a JSON string: quotes, backslashes and control characters escaped, the rest as it is.
void appendJsonString(std::string& out, std::string_view value) {
    out += '"';
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            appendHex(out, byte);
        } else {
            out += c;
        }
    }
    out += '"';
}

// The seal row's value, {"entries":{...},"save":N}. Written by hand: every save writes a seal, and
// building a JSON tree for it costs more than the rest of a small save. Keys are the store's own,
// valid UTF-8; marks are hex digits.
std::string sealText(const Seal& seal) {
    std::string text;
    text.reserve(40 + seal.marks.size() * 56);
    text += "{\"entries\":{";
    for (const auto& [key, mark] : seal.marks) {
        if (text.back() != '{') text += ',';
        appendJsonString(text, key);
        text += ':';
        appendJsonString(text, mark);
    }
    return text + "},\"save\":" + std::to_string(seal.save) + "}";
}

std::optional<Seal> parseSeal(const std::string& text) {
    const json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    const auto save = parsed.find("save");
    const auto entries = parsed.find("entries");
    if (save == parsed.end() || !save->is_number_unsigned() || entries == parsed.end() ||
        !entries->is_object())
        return std::nullopt;
    Seal seal;
    seal.save = save->get<std::uint64_t>();
    for (const auto& [key, mark] : entries->items()) {
        if (!mark.is_string()) return std::nullopt;
        seal.marks.emplace(key, mark.get<std::string>());
    }
    return seal;
}

StoredEntry sealRow(const std::string& integrityKey, const Seal& seal) {
    std::string text = sealText(seal);
    std::string digest = sealedEntryDigest(integrityKey, sealKey, text);
    return {sealKey, std::move(text), std::move(digest)};
}

}  // namespace

std::string sealedEntryDigest(const std::string& integrityKey, const std::string& key,
                              const std::string& text) {
    std::string hashed;
    hashed.reserve(text.size() + key.size() + 24);
    hashed += 's';
    hashed += std::to_string(key.size());
    hashed += ':';
    hashed += key;
    hashed += text;
    return hmacSha512Hex(integrityKey, hashed);
}

Accepted acceptRows(const std::string& integrityKey, std::vector<StoredEntry> rows) {
    Accepted accepted;
    std::optional<Seal> seal;
    for (const StoredEntry& row : rows) {
        if (row.key != sealKey || row.digest != sealedEntryDigest(integrityKey, row.key, row.text)) continue;
        seal = parseSeal(row.text);
        break;
    }
    const auto digestOf = seal ? sealedEntryDigest : entryDigest;
    for (StoredEntry& row : rows) {
        if (row.key == sealKey) continue;
        bool belongs = row.digest == digestOf(integrityKey, row.key, row.text);
        if (belongs && seal) {
            const auto mark = seal->marks.find(row.key);
            belongs = mark != seal->marks.end() && mark->second == sealMark(row.digest);
        }
        json value = belongs ? json::parse(row.text, nullptr, false) : json(json::value_t::discarded);
        if (value.is_discarded()) {
            ++accepted.unverified;
            continue;
        }
        accepted.entries[std::move(row.key)] =
            Entry{std::move(row.text), std::move(value), std::move(row.digest)};
    }
    if (seal) accepted.sealedSave = seal->save;
    return accepted;
}

StoredEntry sealWrite(const std::string& integrityKey, const Entries& entries, std::vector<Change>& changes,
                      std::optional<std::uint64_t> sealedSave) {
    if (!sealedSave) {
        std::set<std::string, std::less<>> written;
        for (const auto& change : changes) written.insert(change.key);
        for (const auto& [key, entry] : entries)
            if (!written.count(key)) changes.push_back({key, Entry{entry.text, entry.value}});
    }
    Seal seal;
    seal.save = sealedSave.value_or(0) + 1;
    for (const auto& [key, entry] : entries) seal.marks.emplace(key, sealMark(entry.digest));
    for (auto& change : changes) {
        change.entry.digest = sealedEntryDigest(integrityKey, change.key, change.entry.text);
        seal.marks[change.key] = sealMark(change.entry.digest);
    }
    return sealRow(integrityKey, seal);
}

StoredEntry sealOf(const std::string& integrityKey, const Entries& entries, std::uint64_t save) {
    Seal seal;
    seal.save = save;
    for (const auto& [key, entry] : entries) seal.marks.emplace(key, sealMark(entry.digest));
    return sealRow(integrityKey, seal);
}

}  // namespace engine::storage
