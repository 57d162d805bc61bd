#include "platform/ogg_decoder.h"

#include <algorithm>
#include <climits>
#include <cstring>

// The decoder lives in the system's compiled libstb; this include only declares it.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace zk {

std::unique_ptr<OggDecoder> OggDecoder::open(std::shared_ptr<const std::vector<uint8_t>> file) {
    if (!file || file->empty() || file->size() > static_cast<size_t>(INT_MAX)) return nullptr;
    int failure = 0;
    stb_vorbis* v = stb_vorbis_open_memory(file->data(), static_cast<int>(file->size()), &failure, nullptr);
    if (!v) return nullptr;
    std::unique_ptr<OggDecoder> d(new OggDecoder);
    d->file_ = std::move(file);
    d->vorbis_ = v;
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    d->channels_ = info.channels;
    d->rate_ = static_cast<int>(info.sample_rate);
    d->frames_ = stb_vorbis_stream_length_in_samples(v);
    return d;
}

OggDecoder::~OggDecoder() {
    if (vorbis_) stb_vorbis_close(vorbis_);
}

bool OggDecoder::marksLoop() const {
    const stb_vorbis_comment c = stb_vorbis_get_comment(vorbis_);
    for (int i = 0; i < c.comment_list_length; ++i)
        if (std::strncmp(c.comment_list[i], "LOOPSTART=", 10) == 0) return true;
    return false;
}

size_t OggDecoder::read(int16_t* out, size_t count, bool loop) {
    const auto ch = static_cast<size_t>(channels_);
    size_t done = 0;
    bool emptySinceWrap = false;  // a file that decodes to nothing must not spin
    while (done < count) {
        // Never past the length the file declares: the loop's seam is there.
        const size_t want = std::min({count - done, frames_ - std::min(at_, frames_), size_t{1} << 16});
        int got = 0;
        if (want > 0)
            got = stb_vorbis_get_samples_short_interleaved(vorbis_, channels_, out + done * ch,
                                                           static_cast<int>(want * ch));
        if (got > 0) {
            done += static_cast<size_t>(got);
            at_ += static_cast<size_t>(got);
            emptySinceWrap = false;
            continue;
        }
        if (!loop || emptySinceWrap || !seek(0)) break;
        emptySinceWrap = true;
    }
    return done;
}

bool OggDecoder::seek(size_t frame) {
    if (frame >= frames_) {  // the end: nothing more to read, or the start again for a loop
        at_ = frames_;
        return true;
    }
    const int ok = frame == 0 ? stb_vorbis_seek_start(vorbis_) : stb_vorbis_seek(vorbis_, static_cast<unsigned>(frame));
    at_ = ok ? frame : 0;
    if (!ok) stb_vorbis_seek_start(vorbis_);
    return ok != 0;
}

}  // namespace zk
