/*
 * Streams an encoded clip through a fixed set of OpenAL buffers that circulate between a free list
 * and the source's queue. Starting seeks the decoder and fills the queue; each later top-up
 * reclaims played buffers, then decodes into the free ones. A parallel list of start frames, kept
 * in step with the queue, turns the source's offset into a place in the clip.
 */
#include "platform/openal_stream.h"

#include <al.h>

#include <algorithm>
#include <cmath>

namespace zk {

std::unique_ptr<OpenAlStream> OpenAlStream::open(const AudioClip& clip) {
    std::unique_ptr<OpenAlStream> s(new OpenAlStream);
    s->decoder_ = OggDecoder::open(clip.encoded);
    if (!s->decoder_ || (s->decoder_->channels() != 1 && s->decoder_->channels() != 2)) return nullptr;
    s->format_ = s->decoder_->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    s->bufferFrames_ = static_cast<size_t>(std::lround(kBufferSeconds * static_cast<float>(s->decoder_->sampleRate())));
    s->bufferFrames_ = std::max<size_t>(s->bufferFrames_, 256);
    s->scratch_.resize(s->bufferFrames_ * static_cast<size_t>(s->decoder_->channels()));
    s->free_.resize(kBuffers);
    // Clears any older error, so the check below sees only this call's.
    alGetError();
    alGenBuffers(kBuffers, s->free_.data());
    if (alGetError() != AL_NO_ERROR) return nullptr;  // none were made
    return s;
}

OpenAlStream::~OpenAlStream() {
    // Only buffers off the queue are listed here, hence the need to detach first.
    if (free_.empty()) return;
    alDeleteBuffers(static_cast<ALsizei>(free_.size()), free_.data());
}

void OpenAlStream::detach(unsigned source) {
    alSourceStop(source);
    // A stopped source counts all its buffers as played: take them all back.
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    for (ALint i = 0; i < queued; ++i) {
        ALuint id = 0;
        alSourceUnqueueBuffers(source, 1, &id);
        if (id) free_.push_back(id);
    }
    alSourcei(source, AL_BUFFER, 0);
    queuedFrom_.clear();
}

void OpenAlStream::start(unsigned source, float seconds, bool loop) {
    detach(source);
    loop_ = loop;
    const size_t frames = decoder_->frames();
    double at = std::max(0.0, static_cast<double>(seconds)) * decoder_->sampleRate();
    // A 10 s loop started at 12.5 s begins 2.5 s in.
    if (loop && frames > 0) at = std::fmod(at, static_cast<double>(frames));
    // A failed seek counts as ended, so the top-up queues nothing.
    ended_ = !decoder_->seek(static_cast<size_t>(std::llround(at)));
    topUp(source);
}

void OpenAlStream::topUp(unsigned source) {
    ALint played = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &played);
    // Each unqueued buffer drops its start frame too, or `position` would count from the wrong
    // place.
    for (ALint i = 0; i < played && !queuedFrom_.empty(); ++i) {
        ALuint id = 0;
        alSourceUnqueueBuffers(source, 1, &id);
        if (!id) break;
        free_.push_back(id);
        queuedFrom_.pop_front();
    }
    while (!ended_ && !free_.empty()) {
        // The id leaves the free list only once queued, so a failed fill loses no buffer.
        const unsigned id = free_.back();
        if (!fill(id)) break;
        ALuint queue = id;
        alSourceQueueBuffers(source, 1, &queue);
        free_.pop_back();
    }
}

bool OpenAlStream::fill(unsigned buffer) {
    // Taken before the read, which moves the decoder on.
    const size_t from = decoder_->position();
    const size_t got = decoder_->read(scratch_.data(), bufferFrames_, loop_);
    if (got < bufferFrames_) ended_ = true;  // only a sound that does not loop comes up short
    if (got == 0) return false;
    const size_t bytes = got * static_cast<size_t>(decoder_->channels()) * sizeof(int16_t);
    alBufferData(buffer, format_, scratch_.data(), static_cast<ALsizei>(bytes), decoder_->sampleRate());
    queuedFrom_.push_back(from);
    return true;
}

float OpenAlStream::position(unsigned source) const {
    const size_t frames = decoder_->frames();
    if (frames == 0) return 0;
    if (queuedFrom_.empty()) return static_cast<float>(decoder_->position()) / static_cast<float>(decoder_->sampleRate());
    // The offset counts from the first buffer still queued, played or not.
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    // A buffer may span the loop's seam: in a clip of 441000 frames, start 436000 plus offset 8000
    // gives frame 3000.
    const size_t at = (queuedFrom_.front() + static_cast<size_t>(std::max(offset, 0))) % frames;
    return static_cast<float>(at) / static_cast<float>(decoder_->sampleRate());
}

}  // namespace zk
