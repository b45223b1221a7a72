/*
 * Turns WAV files, Ogg Vorbis files or samples from the caller into shared, interleaved 16-bit
 * PCM. Load picks the decoder by the first four bytes. A WAV is decoded at once, while an Ogg file
 * is normally opened just for its format and length, and Samples::Pcm decodes it on the first
 * call. The frame count is therefore settled before the clip is handed out, and late decoding is
 * fitted to it. Failures are logged with the clip's name.
 */
#include "platform/audio/AudioClip.h"

#include "platform/os/Log.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace hh {
namespace {

constexpr int kMaxSampleRate = 384000;

// Put together byte by byte, so the result is little-endian on any machine and p needs no
// alignment. The caller checks that the bytes are there.
uint16_t ReadU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t ReadU32(const uint8_t* p) {
    // Each byte is widened before its shift; p[3] << 24 as an int could run into the sign bit.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Only logs: the caller still has to return its own empty result.
void Fail(const std::string& path, const std::string& what) {
    Log::Warn("Audio clip '" + path + "' cannot be used: " + what + "; it plays as silence");
}

// One sample of a WAV data chunk as 16 bits: 8-bit is unsigned, wider PCM keeps its top 16 bits.
int16_t ReadSample(const uint8_t* d, size_t i, int bits, bool isFloat) {
    switch (bits) {
        // Moves the middle to zero before widening: 128 becomes 0, 255 becomes 32512 and 0 becomes
        // -32768.
        case 8: return int16_t((int(d[i]) - 128) << 8);
        case 16: return int16_t(ReadU16(d + 2 * i));
        // The + 1 skips the lowest of the three bytes: sample 2 starts at byte 6 and is read from
        // bytes 7 and 8.
        case 24: return int16_t(ReadU16(d + 3 * i + 1));
        default: break;
    }
    uint32_t raw = ReadU32(d + 4 * i);
    if (!isFloat) return int16_t(raw >> 16);
    float v;
    std::memcpy(&v, &raw, sizeof v);
    // NaN and infinity become silence. The clamp keeps the product within 16 bits: 1 gives 32767
    // and -1 gives -32767.
    v = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    return int16_t(std::lround(v * 32767.0f));
}

// RIFF/WAVE with a PCM or float "fmt " chunk (plain or extensible), mono or stereo.
std::optional<AudioClip::Samples> DecodeWav(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        Fail(path, "RIFF file without a WAVE form");
        return std::nullopt;
    }
    bool haveFormat = false;
    bool isFloat = false;
    int channels = 0, sampleRate = 0, bits = 0;
    size_t pos = 12;
    // Tag and size take 8 bytes. With both inside the file, body is at most bytes.size(), so the
    // subtraction for available cannot wrap round.
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        uint32_t size = ReadU32(chunk + 4);
        size_t body = pos + 8;
        size_t available = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end at byte 16, so the chunk must both claim that many and
            // have them in the file.
            if (size < 16 || available < 16) {
                Fail(path, "its 'fmt ' chunk is too short");
                return std::nullopt;
            }
            const uint8_t* f = bytes.data() + body;
            uint16_t tag = ReadU16(f);
            channels = ReadU16(f + 2);
            sampleRate = int(ReadU32(f + 4));
            bits = ReadU16(f + 14);
            // WAVE_FORMAT_EXTENSIBLE keeps the real format in the first two bytes of its sub-format GUID.
            if (tag == 0xFFFE && size >= 26 && available >= 26) tag = ReadU16(f + 24);
            isFloat = tag == 3;
            if (tag != 1 && tag != 3) {
                Fail(path, "its samples are neither PCM nor float (format tag " + std::to_string(tag) + ")");
                return std::nullopt;
            }
            if (channels != 1 && channels != 2) {
                Fail(path, std::to_string(channels) + " channels (only mono and stereo play)");
                return std::nullopt;
            }
            // ReadSample relies on this check, since its last branch takes whatever is not 8, 16
            // or 24 bits as 32. It also keeps bits / 8 from being zero.
            bool knownDepth = isFloat ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            if (!knownDepth) {
                Fail(path, std::to_string(bits) + "-bit " + (isFloat ? "float" : "PCM") +
                               " samples (8, 16, 24, 32-bit PCM and 32-bit float play)");
                return std::nullopt;
            }
            // A stored rate too big for an int turns negative in the cast and is caught by the
            // first test.
            if (sampleRate <= 0 || sampleRate > kMaxSampleRate) {
                Fail(path, "a sample rate of " + std::to_string(sampleRate) + " Hz");
                return std::nullopt;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Without a format the frame size below would be 0 and the division by it would fail.
            if (!haveFormat) {
                Fail(path, "its 'data' chunk comes before any 'fmt ' chunk");
                return std::nullopt;
            }
            size_t bytesPerFrame = size_t(channels) * size_t(bits / 8);
            size_t length = size;
            if (length > available) {
                Log::Warn("Audio clip '" + path + "' is cut short: its data chunk claims " + std::to_string(size) +
                          " bytes but only " + std::to_string(available) + " are there; playing what is there");
                length = available;
            }
            // A part frame at the end is dropped: 10 bytes of 16-bit stereo make 10 / 4 = 2
            // frames.
            size_t frames = length / bytesPerFrame;
            if (frames == 0) {
                Fail(path, "it holds no samples");
                return std::nullopt;
            }
            AudioClip::Samples s;
            s.channels = channels;
            s.sampleRate = sampleRate;
            s.name = path;
            std::vector<int16_t> pcm(frames * size_t(channels));
            const uint8_t* d = bytes.data() + body;
            // Counts single samples, not frames: the channels alternate in the file just as they
            // do in pcm.
            for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = ReadSample(d, i, bits, isFloat);
            s.SetPcm(std::move(pcm));
            return s;
        }
        // Chunks are padded to an even size.
        pos = body + size_t(size) + (size & 1u);
    }
    Fail(path, haveFormat ? "it has no 'data' chunk" : "it has no 'fmt ' chunk");
    return std::nullopt;
}

std::string VorbisError(int code) {
    switch (code) {
        case OV_EREAD: return "the file could not be read";
        case OV_ENOTVORBIS: return "it holds no readable Vorbis stream (cut short or damaged)";
        case OV_EVERSION: return "its Vorbis version is not supported";
        case OV_EBADHEADER: return "its Vorbis header is damaged";
        case OV_EFAULT: return "the decoder failed";
        default: return "Vorbis error " + std::to_string(code);
    }
}

// The whole stream's samples (none when nothing can be decoded).
std::vector<int16_t> DecodeOgg(const AudioClip::Samples& s) {
    const std::string& path = s.name;
    std::vector<int16_t> pcm;
    OggVorbis_File file;
    if (int rc = ov_fopen(path.c_str(), &file); rc != 0) {
        Fail(path, VorbisError(rc));
        return pcm;
    }
    // With an unknown length s.frames is still 0; nothing is reserved and the vector grows as it
    // is filled.
    pcm.reserve(size_t(s.frames) * size_t(s.channels));
    char buffer[8192];
    int section = 0;
    bool damaged = false;
    for (;;) {
        // Returns a count of bytes, which may be less than the buffer holds; 0 is the end of the
        // stream. The 2 asks for 16-bit samples.
        long got = ov_read(&file, buffer, sizeof buffer, 0 /*little endian*/, 2, 1 /*signed*/, &section);
        if (got == 0) break;
        // OV_HOLE is negative too, so it has to be tested before the general error below, which
        // ends the decoding.
        if (got == OV_HOLE) {
            damaged = true;  // a gap in the stream: skip it and keep decoding
            continue;
        }
        if (got < 0) {
            damaged = true;
            break;
        }
        // An Ogg file can chain streams of different formats. Testing before the append keeps
        // samples of another rate or channel count out of pcm.
        vorbis_info* now = ov_info(&file, section);
        if (now && (now->channels != s.channels || now->rate != s.sampleRate)) {
            Log::Warn("Audio clip '" + path + "' changes its format part-way; playing the first part only");
            break;
        }
        // Bytes to samples: 4096 bytes are 2048 samples, or 1024 stereo frames.
        size_t count = size_t(got) / 2;
        size_t at = pcm.size();
        pcm.resize(at + count);
        std::memcpy(pcm.data() + at, buffer, count * 2);
    }
    ov_clear(&file);
    if (pcm.empty()) Fail(path, "no samples could be decoded");
    else if (damaged) Log::Warn("Audio clip '" + path + "' is damaged in places; playing what could be decoded");
    return pcm;
}

// Reads the stream's format and length; the samples wait until they are asked for.
std::optional<AudioClip::Samples> OpenOgg(const std::string& path) {
    OggVorbis_File file;
    int rc = ov_fopen(path.c_str(), &file);
    if (rc != 0) {
        Fail(path, VorbisError(rc));
        return std::nullopt;
    }
    vorbis_info* info = ov_info(&file, -1);
    if (!info || (info->channels != 1 && info->channels != 2) || info->rate <= 0 || info->rate > kMaxSampleRate) {
        Fail(path, info ? std::to_string(info->channels) + " channels at " + std::to_string(info->rate) +
                              " Hz (only mono and stereo play)"
                        : "its stream has no format");
        // Comes after the message, because info belongs to the open file and is gone once that is
        // cleared.
        ov_clear(&file);
        return std::nullopt;
    }
    AudioClip::Samples s;
    s.channels = info->channels;
    s.sampleRate = int(info->rate);
    s.name = path;
    // Negative when the length cannot be told, which leads to the full decode below.
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    ov_clear(&file);
    if (total > 0) {
        s.frames = int64_t(total);
        s.DecodeLater();
        return s;
    }
    // Without a readable length (a damaged last page) the stream is decoded now, for what it holds.
    std::vector<int16_t> pcm = DecodeOgg(s);
    // Drops a half frame at the end, so that the samples divide evenly by the channels.
    pcm.resize(pcm.size() - pcm.size() % size_t(s.channels));
    // DecodeOgg has already logged why there is nothing.
    if (pcm.empty()) return std::nullopt;
    s.SetPcm(std::move(pcm));
    return s;
}

}  // namespace

AudioClip AudioClip::Load(const std::string& path) {
    // Ogg files are read by the decoder itself; only a WAV is read whole.
    char magic[4] = {};
    size_t got = 0;
    std::error_code error;
    // Tested first because some platforms let a folder be opened like a file. With the error code
    // the call does not throw; a path it cannot examine counts as no folder and is left to the
    // open below.
    if (std::filesystem::is_directory(path, error)) {
        Fail(path, "it is a folder");
        return {};
    }
    {
        // The inner block closes this stream before a decoder opens the file again.
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Fail(path, "the file cannot be opened");
            return {};
        }
        in.read(magic, sizeof magic);
        // A file shorter than four bytes gives a smaller count, and the got == 4 tests then keep
        // it from both decoders.
        got = size_t(in.gcount());
    }
    std::optional<Samples> samples;
    if (got == 4 && std::memcmp(magic, "OggS", 4) == 0) {
        samples = OpenOgg(path);
    } else if (got == 4 && std::memcmp(magic, "RIFF", 4) == 0) {
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(path, bytes)) {
            Fail(path, "the file cannot be read");
            return {};
        }
        samples = DecodeWav(path, bytes);
    } else {
        Fail(path, got == 0 ? "the file is empty" : "it is neither a WAV nor an Ogg Vorbis file");
    }
    // Each way to get here without samples has logged its reason.
    if (!samples) return {};
    // The samples are const from here on, but Pcm can still decode into them since its two fields
    // are mutable.
    return AudioClip(std::make_shared<const Samples>(std::move(*samples)));
}

AudioClip AudioClip::FromSamples(std::vector<int16_t> interleaved, int channels, int sampleRate, std::string name) {
    if (channels != 1 && channels != 2) {
        Fail(name, std::to_string(channels) + " channels (only mono and stereo play)");
        return {};
    }
    if (sampleRate <= 0 || sampleRate > kMaxSampleRate) {
        Fail(name, "a sample rate of " + std::to_string(sampleRate) + " Hz");
        return {};
    }
    // Seven stereo samples are cut to six. The channel check has to come earlier, as this divides
    // by the count.
    interleaved.resize(interleaved.size() - interleaved.size() % size_t(channels));
    if (interleaved.empty()) {
        Fail(name, "it holds no samples");
        return {};
    }
    auto s = std::make_shared<Samples>();
    // Set before SetPcm, which divides by it: with the default of 1, stereo samples would count as
    // twice the frames.
    s->channels = channels;
    s->SetPcm(std::move(interleaved));
    s->sampleRate = sampleRate;
    s->name = std::move(name);
    return AudioClip(std::move(s));
}

// Converts by the same rule as a float WAV, then leaves the checks of channels, rate and length to
// the 16-bit overload.
AudioClip AudioClip::FromSamples(const std::vector<float>& interleaved, int channels, int sampleRate,
                                 std::string name) {
    std::vector<int16_t> pcm(interleaved.size());
    for (size_t i = 0; i < pcm.size(); ++i) {
        float v = std::isfinite(interleaved[i]) ? std::clamp(interleaved[i], -1.0f, 1.0f) : 0.0f;
        pcm[i] = int16_t(std::lround(v * 32767.0f));
    }
    return FromSamples(std::move(pcm), channels, sampleRate, std::move(name));
}

const std::vector<int16_t>& AudioClip::Samples::Pcm() const {
    if (!decoded_) {
        // Set before decoding, so a stream that fails is not opened again at each call.
        decoded_ = true;
        // If the file can no longer be read this gives nothing, and the resize makes silence of
        // the promised length: 1000 stereo frames become 2000 zeros.
        pcm_ = DecodeOgg(*this);
        // The length was known before decoding and timing relies on it: a damaged stream is cut or
        // filled with silence to it.
        pcm_.resize(size_t(frames) * size_t(channels));
    }
    return pcm_;
}

void AudioClip::Samples::SetPcm(std::vector<int16_t> interleaved) {
    pcm_ = std::move(interleaved);
    // Counts whole frames from the samples just stored; without channels it is 0 rather than a
    // division by zero.
    frames = channels > 0 ? int64_t(pcm_.size() / size_t(channels)) : 0;
    decoded_ = true;
}

int64_t AudioClip::Frames() const { return samples_ ? samples_->frames : 0; }

// Divided as double because a float holds whole numbers exactly only up to 16777216, about 380
// seconds of frames at 44100 Hz. 88200 frames at that rate give 2.
float AudioClip::Length() const { return samples_ ? float(double(Frames()) / samples_->sampleRate) : 0.0f; }

const std::string& AudioClip::Name() const {
    // Static, so that the reference returned for an empty clip stays good after the call.
    static const std::string none;
    return samples_ ? samples_->name : none;
}

}  // namespace hh
