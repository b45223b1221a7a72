#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace hh {

// Standard Base64 (RFC 4648): "+" and "/" alphabet, "=" padding, no line breaks.
class Base64 {
public:
    static std::string Encode(const std::vector<std::uint8_t>& bytes);
    // False (and `bytes` emptied) when the text is not Base64: a character outside the alphabet, a length that
    // is not a multiple of 4, or padding anywhere but at the end.
    static bool Decode(const std::string& text, std::vector<std::uint8_t>& bytes);
};

}  // namespace hh
