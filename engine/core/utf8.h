#pragma once
// UTF-8 checks for text that comes from outside (hosts, servers) before it
// goes where only UTF-8 may go, such as JSON.
#include <string_view>

namespace engine {

// Whether text is well-formed UTF-8: no stray or missing continuation bytes,
// no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text);

}  // namespace engine
