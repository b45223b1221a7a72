// The arrays of the save (Base64 of a type byte and little-endian elements): any stored text either
// decodes or is refused, a decoded array encodes back to the same elements, and a save holding such texts
// under the game's keys loads into progress the tables can be indexed with.
#include <cmath>
#include <cstring>

#include "FuzzSupport.h"
#include "core/Base64.h"
#include "core/GameData.h"
#include "core/PrefsCodec.h"
#include "core/SaveKeys.h"
#include "platform/store/MemorySettingsStore.h"

namespace {

using namespace hh;

// Compares bits because a NaN is not equal to itself under ==, though it must survive coding
// unchanged. The empty case is settled first, as data() may then be null, which memcmp must not
// get.
bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

// Gives the same text to each decoder in turn. Being refused is fine; what is accepted must encode
// to a text that decodes to the same elements. The second decoding fills a separate vector, so
// leftovers of the first can't pass for its result.
void CheckArrays(const std::string& text) {
    std::string error;
    std::vector<std::int32_t> ints, intsAgain;
    if (PrefsCodec::DecodeIntArray(text, ints, error)) {
        fuzz::Require(PrefsCodec::DecodeIntArray(PrefsCodec::EncodeIntArray(ints), intsAgain, error) &&
                          ints == intsAgain,
                      "an int array does not survive a round trip");
    } else {
        // A refusal must leave the output empty, so a caller that goes on with it does not use
        // half an array.
        fuzz::Require(ints.empty() && !error.empty(), "a refused int array keeps elements or gives no reason");
    }
    std::vector<float> floats, floatsAgain;
    if (PrefsCodec::DecodeFloatArray(text, floats, error))
        fuzz::Require(PrefsCodec::DecodeFloatArray(PrefsCodec::EncodeFloatArray(floats), floatsAgain, error) &&
                          SameBits(floats, floatsAgain),
                      "a float array does not survive a round trip");
    std::vector<bool> bools, boolsAgain;
    if (PrefsCodec::DecodeBoolArray(text, bools, error))
        fuzz::Require(PrefsCodec::DecodeBoolArray(PrefsCodec::EncodeBoolArray(bools), boolsAgain, error) &&
                          bools == boolsAgain,
                      "a bool array does not survive a round trip");
    std::vector<std::uint8_t> bytes, bytesAgain;
    if (Base64::Decode(text, bytes))
        fuzz::Require(Base64::Decode(Base64::Encode(bytes), bytesAgain) && bytes == bytesAgain,
                      "Base64 does not survive a round trip");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static initializer runs once, so the log is silenced at the first input only.
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    const std::string input = fuzz::Text(data, size);
    const std::vector<std::uint8_t> raw(data, data + size);
    std::vector<std::uint8_t> decoded;
    // The opposite direction to CheckArrays: any bytes, none included, must come back from their
    // own encoding.
    fuzz::Require(Base64::Decode(Base64::Encode(raw), decoded) && decoded == raw, "bytes do not survive Base64");

    // One stored text a line, under the keys in this order.
    const std::vector<std::string> keys = {
        SaveKeys::kUnlockedCars, SaveKeys::kBestResults, "car0", "car1", "car2", "car3", "car4", "car5"};
    MemorySettingsStore store;
    store.SetInt(SaveKeys::kShowTutorial, 0);
    std::size_t start = 0;
    // The input "A\n\nB" stores "A", an empty text and "B" under the first three keys and leaves
    // the others unset. Lines after the eighth are not used. A start equal to the size is still
    // allowed, so a final newline gives one more empty text.
    for (std::size_t k = 0; k < keys.size() && start <= input.size(); ++k) {
        // Without a further newline find returns npos, the largest value, and min turns it into
        // the end of the input.
        const std::size_t end = std::min(input.find('\n', start), input.size());
        const std::string text = input.substr(start, end - start);
        CheckArrays(text);
        store.SetText(keys[k], text);
        start = end + 1;
    }
    // GameData is static: without the reset, progress from the previous input would remain and a
    // finding could not be repeated from its input alone. The store has to be in place before the
    // load reads it.
    GameData::ResetToInitialValues();
    GameData::UseStore(store);
    GameData::LoadGameData();
    for (int car = 0; car < GameData::kCarCount; ++car)
        for (int kind = 0; kind < kCarUpgradeKinds; ++kind) {
            // The highest level itself is allowed, so the range includes both ends.
            const int level = GameData::GetCarUpgradeLevel(car, kind);
            fuzz::Require(level >= 0 && level <= GameData::GetMaxUpdateLevel(kind), "an upgrade level past its table");
        }
    // The distances are only read, not judged: an index outside the tables would show as a crash
    // or a sanitizer report.
    for (int stage = 0; stage < GameData::kStageCount; ++stage)
        for (int section = 0; section < GameData::kSectionsPerStage; ++section)
            (void)GameData::GetBestDistance(stage, section);
    (void)GameData::IsCarUnlocked(GameData::ActualCarIndex());
    return 0;
}
