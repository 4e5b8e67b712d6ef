// Shared pieces of the fuzz targets: a scratch folder on a memory file system (every store write
// syncs, and a disk would make each run a thousand times slower) and splitting one input into fields.
#pragma once
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzing {

inline std::filesystem::path deviceFolder();

// A folder of this process, made once, emptied by clearScratch() before every run.
inline const std::filesystem::path& scratchFolder() {
    // Never destroyed: the exit handler below still needs it after static destructors have run.
    static const std::filesystem::path* folder = [] {
        std::error_code ec;
        std::filesystem::path base =
            std::filesystem::exists("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        auto* f = new std::filesystem::path(base / ("kz-fuzz-" + std::to_string(getpid())));
        std::filesystem::create_directories(*f, ec);
        std::atexit([] {
            std::error_code e;
            std::filesystem::remove_all(scratchFolder(), e);
            std::filesystem::remove_all(deviceFolder(), e);
        });
        return f;
    }();
    return *folder;
}

// The user data folder of a headless platform made once per process (outside the scratch folder,
// which every run empties). libFuzzer may end without running atexit: scripts/fuzz.sh removes both.
inline std::filesystem::path deviceFolder() {
    return scratchFolder().parent_path() / (scratchFolder().filename().string() + "-device");
}

inline void clearScratch() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(scratchFolder(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

// The input cut at every occurrence of `separator`; always at least one field.
inline std::vector<std::string> splitFields(const uint8_t* data, size_t size, std::string_view separator) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> fields;
    for (;;) {
        const size_t at = text.find(separator);
        fields.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) return fields;
        text.remove_prefix(at + separator.size());
    }
}

// A property the code under test promised does not hold: report it as a crash with the input saved.
[[noreturn]] inline void broken(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

}  // namespace fuzzing
