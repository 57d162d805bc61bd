/*
 * Loads 16-bit PCM WAV files into audio clips, saves clips in the same form, and converts float
 * samples to clips. Reading takes the whole file into memory and walks its chunks until the first
 * data chunk, which ends the search. Samples stay interleaved by channel throughout.
 */
#include "platform/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace zk {

namespace {

// WAV is little-endian whatever the machine: read and write byte by byte.
uint32_t le32(const unsigned char* p) {
    // Each byte is widened before its shift, because a top byte of 128 or more shifted by 24 would
    // not fit a signed int.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

std::shared_ptr<AudioClip> fail(std::string* error, const char* why) {
    // Callers that don't want the reason may pass null.
    if (error) *error = why;
    return nullptr;
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

std::shared_ptr<AudioClip> readWav(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(error, "cannot open the file");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first 12 bytes are "RIFF", a 4-byte size and "WAVE"; the size is not checked, as the
    // chunk walk is bounded by the bytes really read.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail(error, "not a RIFF WAVE file");

    auto clip = std::make_shared<AudioClip>();
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        size_t size = le32(chunk + 4);
        size_t body = at + 8;
        size_t avail = std::min(size, bytes.size() - body);  // a cut-off data chunk keeps what is there
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end 16 bytes into the chunk body, so a shorter one would be
            // read past its end.
            if (avail < 16) return fail(error, "short format chunk");
            uint16_t format = le16(chunk + 8);
            clip->channels = le16(chunk + 10);
            clip->sampleRate = static_cast<int>(le32(chunk + 12));
            uint16_t bits = le16(chunk + 22);
            if (format != kFormatPcm && format != kFormatExtensible) return fail(error, "not PCM");
            if (bits != 16) return fail(error, "not 16-bit");
            if (clip->channels != 1 && clip->channels != 2) return fail(error, "not mono or stereo");
            if (clip->sampleRate <= 0) return fail(error, "bad sample rate");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The channel count sets the frame size; without a format chunk before it the samples
            // could not be split into frames.
            if (!haveFormat) return fail(error, "data before format");
            size_t frameBytes = 2 * static_cast<size_t>(clip->channels);
            // Dividing first drops a partial last frame: 10 bytes of stereo hold two whole 4-byte
            // frames, so 4 samples.
            size_t count = avail / frameBytes * clip->channels;
            clip->samples.resize(count);
            for (size_t i = 0; i < count; ++i)
                clip->samples[i] = static_cast<int16_t>(le16(bytes.data() + body + 2 * i));
            return clip;
        }
        // Steps by the declared size: a 5-byte chunk takes 6 bytes after its header. A cut-off
        // chunk puts the position past the end, which stops the loop.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return fail(error, "no data chunk");
}

bool writeWav(const std::string& path, const AudioClip& clip) {
    const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    const auto channels = static_cast<uint16_t>(clip.channels);
    const auto rate = static_cast<uint32_t>(clip.sampleRate);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts everything after this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for the
    // data header, then the samples.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, kFormatPcm);
    put16(out, channels);
    put32(out, rate);
    // Bytes per second, then bytes per frame: stereo at 44100 gives 176400 and 4.
    put32(out, rate * channels * 2);
    put16(out, static_cast<uint16_t>(channels * 2));
    put16(out, 16);
    out += "data";
    // Two bytes per sample make this size even, so no padding byte follows.
    put32(out, dataBytes);
    for (int16_t s : clip.samples) put16(out, static_cast<uint16_t>(s));
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

AudioClip clipFromFloats(const std::vector<float>& samples, int sampleRate, int channels) {
    AudioClip clip;
    clip.sampleRate = sampleRate;
    clip.channels = channels;
    clip.samples.reserve(samples.size());
    for (float s : samples) {
        // Clamping comes before scaling, so loud input flattens instead of wrapping: 1.5 gives
        // 32767, -1 gives -32767 and 0.5 gives 16384.
        float scaled = std::round(std::clamp(s, -1.f, 1.f) * 32767.f);
        clip.samples.push_back(static_cast<int16_t>(scaled));
    }
    return clip;
}

}  // namespace zk
