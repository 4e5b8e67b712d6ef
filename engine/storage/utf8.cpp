#include "engine/storage/utf8.h"

namespace engine {

bool validUtf8(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p++;
        int more = 0;
        unsigned char low = 0x80, high = 0xbf;  // the range of the byte after the first
        if (c < 0x80) continue;
        if (c >= 0xc2 && c <= 0xdf)
            more = 1;
        else if (c >= 0xe0 && c <= 0xef)
            more = 2, low = c == 0xe0 ? 0xa0 : 0x80, high = c == 0xed ? 0x9f : 0xbf;
        else if (c >= 0xf0 && c <= 0xf4)
            more = 3, low = c == 0xf0 ? 0x90 : 0x80, high = c == 0xf4 ? 0x8f : 0xbf;
        else
            return false;
        if (end - p < more || *p < low || *p > high) return false;
        for (++p, --more; more > 0; --more, ++p)
            if (*p < 0x80 || *p > 0xbf) return false;
    }
    return true;
}

}  // namespace engine
