#pragma once
#include <cstdint>
#include <string_view>

#include "core/RangeEncoder.h"

namespace hh {

// Reads what a RangeEncoder wrote, with models that learn the same way. Past the end of its bytes it reads
// zeros and counts them: more than the encoder's closing bytes can explain, or a number code longer than
// any the encoder makes, sets Failed(), so that damaged or cut-off bytes are found without reading outside
// them.
class RangeDecoder {
public:
    explicit RangeDecoder(std::string_view bytes);

    bool Bit(BitModel& model);
    std::uint64_t Direct(int count);
    std::uint64_t Unsigned();
    std::int64_t Signed();

    bool Failed() const { return failed_; }
    // The bytes left unread: an upper bound on what the rest of the stream can hold.
    std::size_t BytesLeft() const { return next_ < bytes_.size() ? bytes_.size() - next_ : 0; }

private:
    std::uint8_t NextByte();
    bool DirectBit();
    void Normalise();

    std::string_view bytes_;
    std::size_t next_ = 0;
    std::uint32_t range_ = 0xffffffffu;
    std::uint32_t code_ = 0;
    bool failed_ = false;
};

}  // namespace hh
