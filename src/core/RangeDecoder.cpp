/*
 * Recovers bits and numbers from range-coded bytes by repeating the encoder's interval arithmetic.
 * The constructor loads the first code bytes; after that each bit narrows range_, adjusts code_
 * and lets Normalise pull in more bytes. Calls must follow the encoder's order, with models in the
 * same state, because each bit shapes the next. Once failed_ is set it stays set, and later reads
 * give 0 or false.
 */
#include "core/RangeDecoder.h"

namespace hh {
namespace {

// These three values must equal the encoder's, or the two intervals drift apart.
constexpr int kOddsBits = 11;
constexpr int kAdaptShift = 5;
constexpr std::uint32_t kTop = 1u << 24;
constexpr std::size_t kClosingBytes = 5;  // what RangeEncoder::Finish adds

}  // namespace

RangeDecoder::RangeDecoder(std::string_view bytes) : bytes_(bytes) {
    // The encoder's first byte is always 0: anything else is not its stream.
    if (NextByte() != 0) failed_ = true;
    for (int i = 0; i < 4; ++i) code_ = (code_ << 8) | NextByte();
}

std::uint8_t RangeDecoder::NextByte() {
    if (next_ >= bytes_.size() + kClosingBytes) failed_ = true;
    const std::size_t at = next_++;
    return at < bytes_.size() ? static_cast<std::uint8_t>(bytes_[at]) : 0;
}

void RangeDecoder::Normalise() {
    while (range_ < kTop) {
        range_ <<= 8;
        code_ = (code_ << 8) | NextByte();
    }
}

bool RangeDecoder::Bit(BitModel& model) {
    if (failed_) return false;
    // Codes below the bound mean 0. A zero moves odds of 1024 to 1024 + 1024 / 32 = 1056, a one to
    // 992.
    const std::uint32_t bound = (range_ >> kOddsBits) * model.zeroOdds;
    bool one = false;
    if (code_ < bound) {
        range_ = bound;
        model.zeroOdds = static_cast<std::uint16_t>(model.zeroOdds +
                                                    (((1u << kOddsBits) - model.zeroOdds) >> kAdaptShift));
    } else {
        code_ -= bound;
        range_ -= bound;
        model.zeroOdds = static_cast<std::uint16_t>(model.zeroOdds - (model.zeroOdds >> kAdaptShift));
        one = true;
    }
    Normalise();
    return one;
}

bool RangeDecoder::DirectBit() {
    if (failed_) return false;
    range_ >>= 1;
    bool one = false;
    if (code_ >= range_) {
        code_ -= range_;
        one = true;
    }
    Normalise();
    return one;
}

std::uint64_t RangeDecoder::Direct(int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count && i < 64; ++i)
        if (DirectBit()) value |= std::uint64_t{1} << i;
    return failed_ ? 0 : value;
}

std::uint64_t RangeDecoder::Unsigned() {
    int length = 0;
    while (!failed_ && !DirectBit()) {
        if (++length > 64) failed_ = true;
    }
    if (failed_) return 0;
    if (length == 64) {
        // Only the largest value has this length (see RangeEncoder::Unsigned).
        if (Direct(64) != 0) failed_ = true;
        return failed_ ? 0 : UINT64_MAX;
    }
    // Starts from the marker bit already read: length 2 and bits 0, 1 give binary 101, so the
    // value is 5 - 1 = 4.
    std::uint64_t v = 1;
    for (int i = 0; i < length; ++i) v = (v << 1) | (DirectBit() ? 1u : 0u);
    return failed_ ? 0 : v - 1;
}

std::int64_t RangeDecoder::Signed() {
    const std::uint64_t u = Unsigned();
    // Undoes the sign folding: 0, 1, 2, 3 become 0, -1, 1, -2.
    return static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1u);
}

}  // namespace hh
