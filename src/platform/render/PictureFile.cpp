/*
 * Reads just the first 24 bytes of a file and decides from them whether it is a PNG of acceptable
 * size, so that no pixel data is touched. The checks run from opening to total pixel count, and
 * the first to fail sets the message and returns.
 */
#include "platform/render/PictureFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace hh {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The bytes 00 00 02 00 give 512, whatever the byte order of the machine.
std::uint32_t BigEndian32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]};
}

}  // namespace

bool PictureFile::CheckBeforeDecoding(const std::string& path, std::string& problem, int* widthOut, int* heightOut) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = std::strerror(errno);
        return false;
    }
    // Signature, then the IHDR chunk: length, type, width, height.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // A file shorter than 24 bytes is refused here too, before its size fields are used.
    if (in.gcount() < static_cast<std::streamsize>(sizeof head) || std::memcmp(head, kPngSignature, 8) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0) {
        problem = "not a PNG picture";
        return false;
    }
    const std::uint32_t width = BigEndian32(head + 16), height = BigEndian32(head + 20);
    const std::string size = std::to_string(width) + "x" + std::to_string(height) + " pixels";
    if (width == 0 || height == 0) {
        problem = size + ", an empty picture";
        return false;
    }
    if (width > kMaxSide || height > kMaxSide) {
        problem = size + ", more than " + std::to_string(kMaxSide) + " a side";
        return false;
    }
    // Needed besides the side limit: 8192x8192 passes that but has 67108864 pixels, while
    // 4096x4096 exactly meets the maximum.
    if (static_cast<long long>(width) * height > kMaxPixels) {
        problem = size + ", more than " + std::to_string(kMaxPixels) + " in all";
        return false;
    }
    // Written only on success; the side limit has made the casts to int fit.
    if (widthOut) *widthOut = static_cast<int>(width);
    if (heightOut) *heightOut = static_cast<int>(height);
    return true;
}

}  // namespace hh
