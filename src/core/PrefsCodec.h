#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace hh {

class SettingsStore;

// How booleans and arrays are kept in the settings store.
//   boolean:    int 1 or 0; reads true only when the stored int is exactly 1.
//   float/int:  Base64 of [type byte 0 (float) or 1 (int)] + n little-endian 32-bit elements (1 + 4n bytes).
//   bool array: Base64 of [type byte 2] + n as little-endian int32 + (n + 7) / 8 bytes of bits, element k being
//               bit (k mod 8) of byte 5 + k / 8.
// The byte order is fixed whatever the machine's, so a store moved between devices reads the same.
class PrefsCodec {
public:
    static constexpr std::uint8_t kFloatArrayType = 0;
    static constexpr std::uint8_t kIntArrayType = 1;
    static constexpr std::uint8_t kBoolArrayType = 2;
    // Larger bool counts are treated as damage: nothing we store has more than a few dozen flags.
    static constexpr std::int32_t kMaxBoolCount = 1 << 16;

    static std::string EncodeIntArray(const std::vector<std::int32_t>& values);
    static std::string EncodeFloatArray(const std::vector<float>& values);
    static std::string EncodeBoolArray(const std::vector<bool>& values);

    // False when the text is damaged; `error` then says what is wrong and `values` is empty.
    static bool DecodeIntArray(const std::string& text, std::vector<std::int32_t>& values, std::string& error);
    static bool DecodeFloatArray(const std::string& text, std::vector<float>& values, std::string& error);
    static bool DecodeBoolArray(const std::string& text, std::vector<bool>& values, std::string& error);

    static void WriteIntArray(SettingsStore& store, const std::string& key, const std::vector<std::int32_t>& values);
    static void WriteFloatArray(SettingsStore& store, const std::string& key, const std::vector<float>& values);
    static void WriteBoolArray(SettingsStore& store, const std::string& key, const std::vector<bool>& values);

    // True with the stored elements. False with `values` empty when the key is absent or its value is damaged;
    // a damaged value writes one error line to the log naming the key, and the store keeps a copy of itself
    // before the value is written over.
    static bool ReadIntArray(const SettingsStore& store, const std::string& key, std::vector<std::int32_t>& values);
    static bool ReadFloatArray(const SettingsStore& store, const std::string& key, std::vector<float>& values);
    static bool ReadBoolArray(const SettingsStore& store, const std::string& key, std::vector<bool>& values);

    static void WriteBool(SettingsStore& store, const std::string& key, bool value);
    // An absent key reads 0, so false.
    static bool ReadBool(const SettingsStore& store, const std::string& key);
};

}  // namespace hh
