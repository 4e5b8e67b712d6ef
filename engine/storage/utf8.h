// UTF-8 validity, checked before text goes to the JSON library's strict dump: the browser build
// cannot catch the exception that dump throws on anything else.
#pragma once
#include <string>

namespace engine {

// Whether the bytes are UTF-8 as RFC 3629 has it (no overlong forms, no surrogates, nothing past
// U+10FFFF): exactly what the JSON library's strict dump accepts.
bool validUtf8(const std::string& text);

}  // namespace engine
