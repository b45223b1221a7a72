#include "text/TextCase.h"

namespace hh {
namespace {
// Decodes one code point at s[i]; on a malformed sequence gives length 0.
char32_t Decode(std::string_view s, size_t i, size_t& length) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    length = 0;
    if (n == 0 || i + n > s.size()) return 0;
    char32_t c = n == 1 ? b : b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kMin[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;  // overlong or invalid
    length = n;
    return c;
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool InPairedRange(char32_t c, char32_t first, char32_t last, bool upperIsEven) {
    return c >= first && c <= last && ((c % 2 == 1) == upperIsEven);
}
}  // namespace

char32_t TextCase::ToUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c < 0x80) return c;
    // Latin-1: à..þ except ÷; ß has no single upper-case letter here (the text form writes SS).
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;  // ÿ
    if (c == 0xB5) return 0x39C;  // micro sign
    // Latin Extended-A: upper and lower case alternate, upper on even or odd code points by block.
    if (c == 0x131) return U'I';  // dotless i
    if (c == 0x17F) return U'S';  // long s
    if (InPairedRange(c, 0x100, 0x137, true) || InPairedRange(c, 0x139, 0x148, false) ||
        InPairedRange(c, 0x14A, 0x177, true) || InPairedRange(c, 0x179, 0x17E, false))
        return c - 1;
    // Greek.
    if (c == 0x3C2) return 0x3A3;  // final sigma
    if (c >= 0x3B1 && c <= 0x3CB) return c - 0x20;
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
    // Cyrillic: а..я, ѐ..џ, then alternating pairs.
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if (InPairedRange(c, 0x460, 0x481, true) || InPairedRange(c, 0x48A, 0x4BF, true) ||
        InPairedRange(c, 0x4C1, 0x4CE, false) || InPairedRange(c, 0x4D0, 0x52F, true))
        return c - 1;
    if (c == 0x4CF) return 0x4C0;
    return c;
}

std::string TextCase::ToUpper(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        size_t length = 0;
        char32_t c = Decode(utf8, i, length);
        if (length == 0) {  // not UTF-8: keep the byte as it is
            out += utf8[i++];
            continue;
        }
        if (c == 0xDF)  // ß: German capitals write SS
            out += "SS";
        else Encode(ToUpper(c), out);
        i += length;
    }
    return out;
}

}  // namespace hh
