#pragma once
#include <cstdint>
#include <string>

namespace hh {

// The odds of one kind of bit, learnt as bits are coded with it: the chance of a 0 in 1/2048.
struct BitModel {
    std::uint16_t zeroOdds = 1024;
};

// An adaptive binary range coder (the kind LZMA uses): a bit coded with a model costs well under one
// bit when the model has learnt that bit to be likely. Numbers without a model are coded as plain bits.
class RangeEncoder {
public:
    void Bit(BitModel& model, bool one);
    // The lowest `count` bits of value, lowest first, each at even odds.
    void Direct(std::uint64_t value, int count);
    // Exp-Golomb code of order 0 in plain bits: 0 takes one bit, 1 and 2 three, 3 to 6 five, and so on.
    void Unsigned(std::uint64_t value);
    // A signed number folded onto the unsigned ones (0, -1, 1, -2, 2, ...), then coded as above.
    void Signed(std::int64_t value);
    // Writes out what is pending; the bytes are complete after it.
    const std::string& Finish();

private:
    void ShiftLow();
    void DirectBit(bool one);

    std::string bytes_;
    std::uint64_t low_ = 0;
    std::uint32_t range_ = 0xffffffffu;
    std::uint8_t cache_ = 0;
    std::uint64_t cacheSize_ = 1;
};

}  // namespace hh
