#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/RunRecording.h"

namespace hh {

// The bytes of a recorded run: the files of --record and --replay, and the ghosts in the save.
//
// Layout, little-endian, format 1:
//
//   offset size  what
//        0    4  "HHRN"
//        4    1  format (1)
//        5    1  flags: 1 the run reached the finish, 2 sounds were on
//        6    2  stage (1-6) and section (1-3) driven
//        8    2  stage and section of the progress the run started from
//       10    1  car index (0-5)
//       11    8  upgrade levels, one byte a kind in CarUpgrades order
//       19    1  wheel count (2-4)
//       20    6  frame rate, screen width, screen height (uint16 each)
//       26    8  seed of the random source (uint64)
//       34   12  physics step (s), distance (world units), run time (s): float32 each
//       46   12  frame count F, control count C, sample count S (uint32 each)
//       58    4  payload length P in bytes (uint32)
//       62    P  payload: coded by a range coder (RangeEncoder)
//     62+P    4  CRC-32 (IEEE 802.3) of every byte before it
//
// The payload holds, one after the other:
//   - frame times, as runs of equal frames until F are covered: a plain bit (1: a whole number of 1/4096 s,
//     coded as the signed change from the last such number; 0: the float's 32 bits), then the run's
//     length minus one. Headless runs are one run; measured frame times sit on the 1/4096 s grid (see
//     OnFrameTimeGrid), so that they change by a few units from frame to frame.
//   - C controls: frames since the last control, the frame phase (2 bits: input, physics step, update,
//     late), the step within the frame for a physics step, the control (4 bits, RunControl).
//   - S samples of the car: the body's x and y in 1/64 world unit and its angle in 1/8 degree; per wheel
//     its place in the body's frame in 1/32 unit and its angle in 2 degrees. Each number is coded as its
//     difference from a straight-line guess from the two samples before it, with learnt odds: a bit for
//     "not 0", a sign bit, and the size less one in unary up to 15, then as a plain number. The odds of
//     each number are its own and depend on its last two differences. Then a learnt bit for a change of
//     the controls and, if set, their 4 bits.
// Plain numbers are Exp-Golomb codes of order 0 at even odds; signed ones are folded onto them (0, -1, 1,
// -2, ...). Angles are carried on from sample to sample, not wrapped.
class RunRecordingCodec {
public:
    static constexpr int kFormat = 1;
    static constexpr std::size_t kHeaderBytes = 62;

    static std::string Encode(const RunRecording& run);
    // Nothing, with what is wrong in `error` ("is cut short: ...", "is not a recorded run", ...), for
    // bytes that are not a whole recorded run of this format. Never reads outside the bytes.
    static std::optional<RunRecording> Decode(std::string_view bytes, std::string& error);

    // The CRC-32 of the format's last four bytes.
    static std::uint32_t Checksum(std::string_view bytes);
    // A measured frame time (seconds) moved onto the grid the format keeps exactly.
    static float OnFrameTimeGrid(float seconds);
};

}  // namespace hh
