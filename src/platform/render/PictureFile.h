#pragma once
#include <string>

namespace hh {

// What a picture file says about itself before it is decoded. The game's pictures are PNG files; their
// header gives the size, so a file that claims a size no picture of ours has (a damaged or hostile file)
// is refused before the decoder asks for the memory.
class PictureFile {
public:
    static constexpr int kMaxSide = 8192;             // pixels, either way
    static constexpr long long kMaxPixels = 1 << 24;  // 16 million pixels: 64 MiB decoded

    // True when the file is a PNG of a size the game can take (given the pointers, its width and height
    // in pixels go there); otherwise `problem` says what is wrong ("60000x60000 pixels, more than 8192 a
    // side").
    static bool CheckBeforeDecoding(const std::string& path, std::string& problem, int* width = nullptr,
                                    int* height = nullptr);
};

}  // namespace hh
