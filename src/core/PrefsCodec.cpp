/*
 * Turns arrays of ints, floats and flags into Base64 text for the settings store and back. A write
 * encodes and stores in one step. An array read looks for the key, decodes its text and, if that
 * fails, passes the error to ReportDamaged and returns false with an empty result. Ints and floats
 * share one decoder, while flags have their own because their header also carries a count. Nothing
 * is kept here between calls.
 */
#include "core/PrefsCodec.h"

#include <cstring>

#include "core/Base64.h"
#include "platform/os/Log.h"
#include "platform/store/SettingsStore.h"

namespace hh {

namespace {

// Writes the low byte first by shifting, so the machine's own byte order plays no part: 0x01020304
// becomes 04 03 02 01.
void PutInt32(std::vector<std::uint8_t>& bytes, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(std::uint8_t(v >> shift));
}

// The caller must make sure that four bytes exist from `at` on, since the vector's [] does not
// check. Each byte is widened to unsigned before its shift; otherwise a high byte shifted by 24
// would run into the sign bit of an int.
std::uint32_t GetUInt32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}

// Copying the bytes keeps the exact bit pattern, negative zero and NaN included, and avoids the
// aliasing rules that a pointer cast would break.
std::uint32_t BitsOf(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

float FloatOf(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Shared by the int and float forms, which differ only in the type byte and how a block is read.
template <typename T, typename FromBits>
bool DecodeBlocks(const std::string& text, std::uint8_t type, const char* kind, std::vector<T>& values,
                  std::string& error, FromBits fromBits) {
    // Cleared before any check, so that each failing return leaves the result empty.
    values.clear();
    std::vector<std::uint8_t> bytes;
    if (!Base64::Decode(text, bytes)) {
        error = "the text is not Base64";
        return false;
    }
    // Valid sizes are 1, 5, 9 and so on, and a lone type byte is an empty array. With 11 bytes, 10
    // % 4 leaves 2 and the text is refused. This test also ensures that bytes[0] exists below.
    if (bytes.empty() || (bytes.size() - 1) % 4 != 0) {
        error = "a " + std::string(kind) + " array of " + std::to_string(bytes.size()) +
                " bytes does not fit 1 + 4 per element";
        return false;
    }
    if (bytes[0] != type) {
        error = "type byte " + std::to_string(bytes[0]) + " where a " + kind + " array has " + std::to_string(type);
        return false;
    }
    const std::size_t n = (bytes.size() - 1) / 4;
    values.reserve(n);
    // The elements start after the type byte, so element 2 begins at byte 9.
    for (std::size_t i = 0; i < n; ++i) values.push_back(fromBits(GetUInt32(bytes, 1 + 4 * i)));
    return true;
}

// The value stays in the store as it is; the store keeps a copy of it before the game writes over it.
void ReportDamaged(const SettingsStore& store, const std::string& key, const std::string& error) {
    Log::Error("Settings key \"" + key + "\" is damaged (" + error + "); it is ignored");
    store.KeepCopyBeforeChange("key \"" + key + "\" is damaged (" + error + ")");
}

}  // namespace

std::string PrefsCodec::EncodeIntArray(const std::vector<std::int32_t>& values) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(1 + 4 * values.size());
    bytes.push_back(kIntArrayType);
    for (std::int32_t v : values) PutInt32(bytes, std::uint32_t(v));
    return Base64::Encode(bytes);
}

std::string PrefsCodec::EncodeFloatArray(const std::vector<float>& values) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(1 + 4 * values.size());
    bytes.push_back(kFloatArrayType);
    for (float v : values) PutInt32(bytes, BitsOf(v));
    return Base64::Encode(bytes);
}

std::string PrefsCodec::EncodeBoolArray(const std::vector<bool>& values) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(5 + (values.size() + 7) / 8);
    bytes.push_back(kBoolArrayType);
    PutInt32(bytes, std::uint32_t(values.size()));
    // The bit bytes must start at zero because the loop below only sets bits. Ten flags take (10 +
    // 7) / 8 = 2 bytes, 7 with the header, and flag 9 is bit 1 of byte 6.
    bytes.resize(5 + (values.size() + 7) / 8, 0);
    for (std::size_t k = 0; k < values.size(); ++k)
        if (values[k]) bytes[5 + k / 8] |= std::uint8_t(1u << (k % 8));
    return Base64::Encode(bytes);
}

bool PrefsCodec::DecodeIntArray(const std::string& text, std::vector<std::int32_t>& values, std::string& error) {
    return DecodeBlocks(text, kIntArrayType, "int", values, error,
                        [](std::uint32_t bits) { return std::int32_t(bits); });
}

bool PrefsCodec::DecodeFloatArray(const std::string& text, std::vector<float>& values, std::string& error) {
    return DecodeBlocks(text, kFloatArrayType, "float", values, error, FloatOf);
}

bool PrefsCodec::DecodeBoolArray(const std::string& text, std::vector<bool>& values, std::string& error) {
    values.clear();
    std::vector<std::uint8_t> bytes;
    if (!Base64::Decode(text, bytes)) {
        error = "the text is not Base64";
        return false;
    }
    if (bytes.size() < 5) {
        error = "a bool array of " + std::to_string(bytes.size()) + " bytes is shorter than its 5-byte header";
        return false;
    }
    if (bytes[0] != kBoolArrayType) {
        error = "type byte " + std::to_string(bytes[0]) + " where a bool array has 2";
        return false;
    }
    // Read as signed, a count with its top bit set turns negative and is refused. The limit is
    // tested before the resize, so a damaged header cannot ask for a huge allocation.
    const auto count = std::int32_t(GetUInt32(bytes, 1));
    if (count < 0 || count > kMaxBoolCount) {
        error = "bool count " + std::to_string(count) + " is out of range";
        return false;
    }
    // Entries past the stored bytes read false.
    values.resize(std::size_t(count), false);
    // Stops at the count or at the end of the bytes, whichever comes first. A count of 20 with one
    // bit byte reads 8 flags and leaves 12 false; surplus bytes are ignored.
    for (std::size_t k = 0; k < values.size() && 5 + k / 8 < bytes.size(); ++k)
        values[k] = (bytes[5 + k / 8] >> (k % 8)) & 1;
    return true;
}

void PrefsCodec::WriteIntArray(SettingsStore& store, const std::string& key, const std::vector<std::int32_t>& values) {
    store.SetText(key, EncodeIntArray(values));
}

void PrefsCodec::WriteFloatArray(SettingsStore& store, const std::string& key, const std::vector<float>& values) {
    store.SetText(key, EncodeFloatArray(values));
}

void PrefsCodec::WriteBoolArray(SettingsStore& store, const std::string& key, const std::vector<bool>& values) {
    store.SetText(key, EncodeBoolArray(values));
}

bool PrefsCodec::ReadIntArray(const SettingsStore& store, const std::string& key, std::vector<std::int32_t>& values) {
    values.clear();
    // An absent key is not damage: it returns false without a log line or a copy of the store.
    if (!store.HasKey(key)) return false;
    std::string error;
    if (DecodeIntArray(store.GetText(key), values, error)) return true;
    ReportDamaged(store, key, error);
    return false;
}

bool PrefsCodec::ReadFloatArray(const SettingsStore& store, const std::string& key, std::vector<float>& values) {
    values.clear();
    if (!store.HasKey(key)) return false;
    std::string error;
    if (DecodeFloatArray(store.GetText(key), values, error)) return true;
    ReportDamaged(store, key, error);
    return false;
}

bool PrefsCodec::ReadBoolArray(const SettingsStore& store, const std::string& key, std::vector<bool>& values) {
    values.clear();
    if (!store.HasKey(key)) return false;
    std::string error;
    if (DecodeBoolArray(store.GetText(key), values, error)) return true;
    ReportDamaged(store, key, error);
    return false;
}

void PrefsCodec::WriteBool(SettingsStore& store, const std::string& key, bool value) {
    store.SetInt(key, value ? 1 : 0);
}

bool PrefsCodec::ReadBool(const SettingsStore& store, const std::string& key) { return store.GetInt(key) == 1; }

}  // namespace hh
