/*
 * Encodes float samples as one mono Vorbis stream in an Ogg file. Chunks of samples go into the
 * analyser, its finished blocks become packets, and the packets are gathered into pages that are
 * written to disk. The three header packets must come first, and a zero-length write must end the
 * audio before the last pages are flushed.
 */
#include "ogg_file.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace soundgen {

namespace {

/// libvorbis's state for one stream, cleared in reverse order of making.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once dsp, block and stream have been initialised, so that an early return on refused
    // settings does not clear them.
    bool analysing = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

// With `flush`, part-filled pages go out too; without it, pages wait until libogg finds them full.
// False on a short write.
bool writePages(ogg_stream_state& stream, std::FILE* f, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        if (std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f) != static_cast<size_t>(page.header_len) ||
            std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f) != static_cast<size_t>(page.body_len))
            return false;
    }
    return true;
}

/// Hands the analysed blocks to the stream and writes the pages that are full.
bool drain(Encoder& e, std::FILE* f) {
    ogg_packet packet;
    // One chunk may complete no block or several, and the packets of each block come out through
    // the bitrate manager, hence the nested loops.
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
            ogg_stream_packetin(&e.stream, &packet);
            if (!writePages(e.stream, f, false)) return false;
        }
    }
    return true;
}

}  // namespace

bool writeOgg(const std::string& path, const std::vector<float>& samples, int rate, float quality, bool loop) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, rate, quality) != 0) return false;
    // The tags have to be in place before vorbis_analysis_headerout packs them into the comment
    // header.
    vorbis_comment_add_tag(&e.comment, "ENCODER", "zarnok-soundgen");
    if (loop) {
        vorbis_comment_add_tag(&e.comment, "LOOPSTART", "0");
        vorbis_comment_add_tag(&e.comment, "LOOPLENGTH", std::to_string(samples.size()).c_str());
    }
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, 0x5a4b);  // fixed: the same file on every run
    e.analysing = true;

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    bool ok = writePages(e.stream, f, true);  // the audio starts on a page of its own

    constexpr size_t kChunk = 4096;
    // 10000 samples go in as 4096, 4096 and 1808; a failed write stops the loop.
    for (size_t at = 0; ok && at < samples.size(); at += kChunk) {
        const size_t n = std::min(kChunk, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(at), n, buffer[0]);
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
        ok = drain(e, f);
    }
    vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
    // The end mark releases the blocks still held back, and the flush writes the last, part-filled
    // page.
    ok = ok && drain(e, f) && writePages(e.stream, f, true);
    // The close comes first in the test so that it also happens after a failure; it can fail
    // itself, as it writes out buffered bytes.
    return std::fclose(f) == 0 && ok;
}

}  // namespace soundgen
