#include "core/RangeEncoder.h"

namespace hh {
namespace {

constexpr int kOddsBits = 11;
constexpr int kAdaptShift = 5;  // how fast a model follows: 1/32 of the way each bit
constexpr std::uint32_t kTop = 1u << 24;

}  // namespace

void RangeEncoder::ShiftLow() {
    // The top byte can only be written once no carry can reach it.
    if (static_cast<std::uint32_t>(low_) < 0xff000000u || (low_ >> 32) != 0) {
        std::uint8_t held = cache_;
        do {
            bytes_.push_back(static_cast<char>(static_cast<std::uint8_t>(held + (low_ >> 32))));
            held = 0xff;
        } while (--cacheSize_ != 0);
        cache_ = static_cast<std::uint8_t>(low_ >> 24);
    }
    ++cacheSize_;
    low_ = (low_ & 0x00ffffffu) << 8;
}

void RangeEncoder::Bit(BitModel& model, bool one) {
    const std::uint32_t bound = (range_ >> kOddsBits) * model.zeroOdds;
    if (!one) {
        range_ = bound;
        model.zeroOdds = static_cast<std::uint16_t>(model.zeroOdds +
                                                    (((1u << kOddsBits) - model.zeroOdds) >> kAdaptShift));
    } else {
        low_ += bound;
        range_ -= bound;
        model.zeroOdds = static_cast<std::uint16_t>(model.zeroOdds - (model.zeroOdds >> kAdaptShift));
    }
    while (range_ < kTop) {
        range_ <<= 8;
        ShiftLow();
    }
}

void RangeEncoder::DirectBit(bool one) {
    range_ >>= 1;
    if (one) low_ += range_;
    while (range_ < kTop) {
        range_ <<= 8;
        ShiftLow();
    }
}

void RangeEncoder::Direct(std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) DirectBit(((value >> i) & 1u) != 0);
}

void RangeEncoder::Unsigned(std::uint64_t value) {
    // value + 1 as its length in zeros, then its bits from the highest down (the top bit ends the zeros).
    // The largest value is written as 64 zeros, the marker and 64 zero bits.
    if (value == UINT64_MAX) {
        Direct(0, 64);
        DirectBit(true);
        Direct(0, 64);
        return;
    }
    const std::uint64_t v = value + 1;
    int length = 0;
    while (length < 63 && (v >> (length + 1)) != 0) ++length;
    Direct(0, length);
    for (int i = length; i >= 0; --i) DirectBit(((v >> i) & 1u) != 0);
}

void RangeEncoder::Signed(std::int64_t value) {
    const auto u = static_cast<std::uint64_t>(value);
    Unsigned((u << 1) ^ static_cast<std::uint64_t>(value >> 63));
}

const std::string& RangeEncoder::Finish() {
    for (int i = 0; i < 5; ++i) ShiftLow();
    return bytes_;
}

}  // namespace hh
