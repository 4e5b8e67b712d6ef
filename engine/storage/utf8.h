// The one UTF-8 walker: where characters start and end, as RFC 3629 has them (no overlong forms, no
// surrogates, nothing past U+10FFFF). Stored text is checked with it before it goes to the JSON
// library's strict dump (the browser build cannot catch the exception that dump throws on anything
// else); typed text, cut text and counted text step through it too.
#pragma once
#include <cstddef>
#include <string_view>

namespace engine {

// The length in bytes (1 to 4) of the whole, well-formed character that starts at `at`; 0 where no
// such character starts there (a stray or continuation byte, a cut-off or malformed sequence, the end).
std::size_t utf8CharacterLength(std::string_view text, std::size_t at);

// Whether the bytes are UTF-8 throughout: exactly what the JSON library's strict dump accepts.
bool validUtf8(std::string_view text);

// The number of characters: every byte that is not a continuation byte starts one.
std::size_t utf8CharacterCount(std::string_view text);

// `at` moved back to the start of the character it falls in (past continuation bytes, never below 0);
// `at` itself where a character starts there or at the end of the text.
std::size_t utf8CharacterStart(std::string_view text, std::size_t at);

// `at` moved on to the start of the next character (past continuation bytes, at most to the end).
std::size_t utf8NextCharacter(std::string_view text, std::size_t at);

}  // namespace engine
