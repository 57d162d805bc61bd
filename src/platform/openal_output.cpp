#include "platform/openal_output.h"

#include <al.h>
#include <alc.h>
#include <alext.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio_clips.h"
#include "platform/log.h"
#include "platform/openal_stream.h"

namespace zk {

namespace {

/// A deliberate jump of a playing source's position, told apart from the
/// ordinary small lag between a source's own clock and the device's.
constexpr float kSeekTolerance = 0.2f;
/// OpenAL takes no negative pitch; a source's clock runs on |pitch| too.
constexpr float kMaxPitch = 10.f;

/// The OpenAL side of one AudioSource, with what it was last told.
struct Voice {
    ALuint source = 0;  // 0 until the audio source first plays
    const AudioClip* clip = nullptr;
    std::unique_ptr<OpenAlStream> stream;  // a clip decoded as it plays
    int playCount = 0;
    bool started = false;  // told to play since the last stop
    float gain = -1;
    float pitch = -1;
    int looping = -1;
};

/// One clip's samples on the device; holds the clip so its address stays unique.
struct ClipBuffer {
    std::shared_ptr<const AudioClip> clip;
    ALuint id = 0;
};

template <class Fn>
Fn alcFunction(ALCdevice* device, const char* name) {
    return reinterpret_cast<Fn>(alcGetProcAddress(device, name));
}

}  // namespace

struct OpenAlOutput::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    int rate = 0;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    std::unordered_map<const AudioSource*, Voice> voices;
    std::unordered_map<const AudioClip*, ClipBuffer> buffers;
    bool toldNoSource = false;
    bool toldNoBuffer = false;
    int restarts = 0;
    bool paused = false;
    // A sound device's changes of this frame, made at its end.
    std::vector<AudioSource*> pending;
    float pendingListener = -1;  // -1: unchanged

    Impl(ALCdevice* d, ALCcontext* c) : device(d), context(c) {
        makeCurrent();
        alDistanceModel(AL_NONE);  // 2D sounds: no fall-off with distance
        ALCint frequency = 0;
        alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
        rate = frequency;
    }

    ~Impl() {
        makeCurrent();
        for (auto& [src, v] : voices) release(v);
        for (auto& [clip, b] : buffers) alDeleteBuffers(1, &b.id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    // Several outputs may live at once (one engine after another): each call
    // makes sure it talks to its own context.
    void makeCurrent() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    /// Gives the voice's OpenAL source back, with its stream's buffers.
    static void release(Voice& v) {
        if (!v.source) return;
        if (v.stream) v.stream->detach(v.source);
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
        v.source = 0;
        v.stream.reset();
    }

    ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip) {
        if (auto it = buffers.find(clip.get()); it != buffers.end()) return it->second.id;
        // An encoded clip is decoded for OpenAL, which keeps its own copy: the samples are held once.
        std::shared_ptr<const AudioClip> decoded = clip;
        if (clip->isEncoded()) decoded = decodeWhole(*clip);
        if (!decoded) {
            if (!toldNoBuffer) log("The sound " + clip->name + " does not decode: it stays silent");
            toldNoBuffer = true;
            return 0;
        }
        ALuint id = 0;
        alGetError();
        alGenBuffers(1, &id);
        ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(id, format, decoded->samples.data(),
                     static_cast<ALsizei>(decoded->samples.size() * sizeof(int16_t)), clip->sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            if (!toldNoBuffer) log("OpenAL cannot hold the sound " + clip->name + ": it stays silent");
            toldNoBuffer = true;
            alDeleteBuffers(1, &id);
            return 0;
        }
        buffers.emplace(clip.get(), ClipBuffer{clip, id});
        return id;
    }

    bool giveSource(Voice& v) {
        alGetError();
        alGenSources(1, &v.source);
        if (alGetError() != AL_NO_ERROR) {
            v.source = 0;
            if (!toldNoSource) log("OpenAL has no free source: some sounds stay silent");
            toldNoSource = true;
            return false;
        }
        // Every sound plays at the listener.
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(v.source, AL_POSITION, 0, 0, 0);
        alSourcef(v.source, AL_ROLLOFF_FACTOR, 0);
        return true;
    }

    /// Moves a source `t` seconds into its clip. OpenAL refuses a place past
    /// the end: such a seek is left out. A source that has played to its end
    /// is rewound first (it stays not playing either way), because the
    /// browser's OpenAL fails on a seek of a stopped source.
    static void seek(ALuint source, float t, float length, bool loop) {
        if (loop && length > 0) t = std::fmod(t, length);
        if (!(t >= 0) || (length > 0 && t >= length)) return;
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) alSourceRewind(source);
        alSourcef(source, AL_SEC_OFFSET, t);
    }

    void sync(Voice& v, const AudioSource& s) {
        const std::shared_ptr<const AudioClip>& clip = s.clip();
        const bool audible = s.isPlaying() && clip && clip->frames() > 0;
        bool restart = s.playCount() != v.playCount;
        v.playCount = s.playCount();
        if (!v.source && (!audible || !giveSource(v))) return;

        makeCurrent();
        if (clip.get() != v.clip) changeClip(v, clip);
        if (s.volume() != v.gain) alSourcef(v.source, AL_GAIN, v.gain = s.volume());
        float pitch = std::min(std::fabs(s.pitch()), kMaxPitch);
        if (pitch != v.pitch) alSourcef(v.source, AL_PITCH, v.pitch = pitch);
        // A stream loops in its decoder: OpenAL would repeat the few buffers queued.
        int looping = s.loop() && !v.stream ? 1 : 0;
        if (looping != v.looping) alSourcei(v.source, AL_LOOPING, (v.looping = looping) ? AL_TRUE : AL_FALSE);

        if (!audible) {
            if (v.started) alSourceStop(v.source);
            v.started = false;
            return;
        }
        if (restart || !v.started || (v.stream && v.stream->loops() != s.loop())) return play(v, s);
        followSeek(v, s, clip->lengthSeconds());
    }

    void changeClip(Voice& v, const std::shared_ptr<const AudioClip>& clip) {
        if (v.stream) v.stream->detach(v.source);
        v.stream.reset();
        alSourceStop(v.source);
        ALint buffer = 0;
        if (clip && clip->streams()) {
            v.stream = OpenAlStream::open(*clip);
            if (!v.stream && !toldNoBuffer) log("OpenAL cannot play the sound " + clip->name + ": it stays silent");
            toldNoBuffer = toldNoBuffer || !v.stream;
        } else if (clip && clip->frames() > 0) {
            buffer = static_cast<ALint>(bufferFor(clip));
        }
        alSourcei(v.source, AL_BUFFER, buffer);
        v.clip = clip.get();
        v.started = false;
    }

    /// Plays the voice from its source's place.
    void play(Voice& v, const AudioSource& s) {
        if (v.stream) {
            v.stream->start(v.source, s.time(), s.loop());
        } else {
            // A rewound source keeps the offset set next and starts from it.
            // (Rewound, not stopped: the browser's OpenAL cannot seek a
            // stopped source, whose buffers all count as played.)
            alSourceRewind(v.source);
            seek(v.source, s.time(), s.clip()->lengthSeconds(), s.loop());
        }
        alSourcePlay(v.source);
        v.started = true;
    }

    /// Queues what the streams play next. A stream that ran dry (no frame for
    /// longer than it had queued) starts again from where its source is now.
    void topUpStreams() {
        for (auto& [s, v] : voices) {
            if (!v.stream || !v.started) continue;
            v.stream->topUp(v.source);
            ALint state = 0;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            if (state == AL_STOPPED && !v.stream->ended() && s->isPlaying()) {
                ++restarts;
                play(v, *s);
            }
        }
    }

    // The source's position was set while it played: jump there too. A
    // source the device has already played to its end is left alone.
    void followSeek(Voice& v, const AudioSource& s, float length) {
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) return;
        ALfloat offset = 0;
        if (v.stream)
            offset = v.stream->position(v.source);
        else
            alGetSourcef(v.source, AL_SEC_OFFSET, &offset);
        float apart = std::fabs(offset - s.time());
        if (s.loop()) apart = std::min(apart, length - apart);
        if (apart <= kSeekTolerance) return;
        if (v.stream)
            play(v, s);
        else
            seek(v.source, s.time(), length, s.loop());
    }
};

OpenAlOutput::OpenAlOutput(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OpenAlOutput::~OpenAlOutput() = default;

std::unique_ptr<OpenAlOutput> OpenAlOutput::openDevice(const char* deviceName) {
    auto out = openDeviceQuietly(deviceName);
    if (!out) log("No sound device: playing silently");
    return out;
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::openDeviceQuietly(const char* deviceName) {
    ALCdevice* device = alcOpenDevice(deviceName);
    // Many sounds at once are softened rather than clipped.
    const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    ALCcontext* context = device ? alcCreateContext(device, attributes) : nullptr;
    // An OpenAL without the limiter (a browser's) refuses the attribute: without it, then.
    if (device && !context) context = alcCreateContext(device, nullptr);
    if (!context) {
        if (device) alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::make_unique<Impl>(device, context)));
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::openLoopback(int sampleRate) {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        auto openLoop = alcFunction<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
        auto supports = alcFunction<LPALCISRENDERFORMATSUPPORTEDSOFT>(nullptr, "alcIsRenderFormatSupportedSOFT");
        render = alcFunction<LPALCRENDERSAMPLESSOFT>(nullptr, "alcRenderSamplesSOFT");
        device = openLoop && supports && render ? openLoop(nullptr) : nullptr;
        if (device && supports(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
            // The raw mix, the same on every machine: no limiter, no HRTF.
            const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                         ALC_FREQUENCY,            sampleRate,      ALC_HRTF_SOFT,        ALC_FALSE,
                                         ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,       0};
            context = alcCreateContext(device, attributes);
        }
    }
    if (!context) {
        if (device) alcCloseDevice(device);
        log("No loopback sound device: recording silently");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(device, context);
    impl->loopback = true;
    impl->rate = sampleRate;
    impl->renderSamples = render;
    return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(impl)));
}

bool OpenAlOutput::isLoopback() const { return impl_->loopback; }
int OpenAlOutput::sampleRate() const { return impl_->rate; }

std::vector<float> OpenAlOutput::render(int frames) {
    std::vector<float> out;
    renderInto(out, frames);
    return out;
}

void OpenAlOutput::renderInto(std::vector<float>& out, int frames) {
    if (!impl_->loopback || frames <= 0) return;
    size_t at = out.size();
    out.resize(at + static_cast<size_t>(frames) * kLoopbackChannels);
    impl_->makeCurrent();
    // In pieces shorter than a stream's buffer, topped up between them:
    // however much is asked for at once, no stream runs dry.
    const int piece = std::max(impl_->rate / 10, 1);
    for (int done = 0; done < frames; done += piece) {
        impl_->topUpStreams();
        impl_->renderSamples(impl_->device, out.data() + at + static_cast<size_t>(done) * kLoopbackChannels,
                             std::min(piece, frames - done));
    }
}

int OpenAlOutput::voiceCount() const {
    return static_cast<int>(std::count_if(impl_->voices.begin(), impl_->voices.end(),
                                          [](const auto& kv) { return kv.second.source != 0; }));
}

int OpenAlOutput::bufferCount() const { return static_cast<int>(impl_->buffers.size()); }

int OpenAlOutput::streamRestarts() const { return impl_->restarts; }

void OpenAlOutput::preload(const std::vector<std::shared_ptr<const AudioClip>>& clips) {
    impl_->makeCurrent();
    for (const auto& clip : clips)
        if (clip && !clip->streams() && clip->frames() > 0) impl_->bufferFor(clip);
}

void OpenAlOutput::sourceChanged(AudioSource& source) {
    auto [it, isNew] = impl_->voices.try_emplace(&source);
    // A source first seen while playing has been started without us: start it now.
    if (isNew) it->second.playCount = source.playCount() - (source.isPlaying() ? 1 : 0);
    if (impl_->loopback) return impl_->sync(it->second, source);
    if (std::find(impl_->pending.begin(), impl_->pending.end(), &source) == impl_->pending.end())
        impl_->pending.push_back(&source);
}

void OpenAlOutput::sourceGone(AudioSource& source) {
    std::erase(impl_->pending, &source);
    auto it = impl_->voices.find(&source);
    if (it == impl_->voices.end()) return;
    impl_->makeCurrent();
    Impl::release(it->second);
    impl_->voices.erase(it);
}

void OpenAlOutput::listenerVolumeChanged(float volume) {
    if (!impl_->loopback) {
        impl_->pendingListener = volume;
        return;
    }
    impl_->makeCurrent();
    alListenerf(AL_GAIN, volume);
}

void OpenAlOutput::flush() {
    impl_->makeCurrent();
    impl_->topUpStreams();
    if (impl_->pendingListener < 0 && impl_->pending.empty()) return;
    if (impl_->pendingListener >= 0) alListenerf(AL_GAIN, impl_->pendingListener);
    impl_->pendingListener = -1;
    for (AudioSource* s : impl_->pending) impl_->sync(impl_->voices[s], *s);
    impl_->pending.clear();
}

void OpenAlOutput::setPaused(bool paused) {
    if (impl_->loopback || paused == impl_->paused) return;
    if (!alcIsExtensionPresent(impl_->device, "ALC_SOFT_pause_device")) return;
    auto pause = alcFunction<LPALCDEVICEPAUSESOFT>(impl_->device, "alcDevicePauseSOFT");
    auto resume = alcFunction<LPALCDEVICERESUMESOFT>(impl_->device, "alcDeviceResumeSOFT");
    if (!pause || !resume) return;
    impl_->makeCurrent();
    if (paused) {
        pause(impl_->device);
    } else {
        // The sources went on meanwhile: sounds that ended stay stopped, the music plays on from where it is now.
        for (auto& [source, v] : impl_->voices)
            if (v.source && v.started && !source->isPlaying()) {
                alSourceStop(v.source);
                v.started = false;
            } else if (v.source && v.started && v.stream) {
                impl_->play(v, *source);
            } else if (v.source && v.started) {
                Impl::seek(v.source, source->time(), source->clip() ? source->clip()->lengthSeconds() : 0.f,
                           source->loop());
            }
        resume(impl_->device);
    }
    impl_->paused = paused;
}

bool OpenAlOutput::isPaused() const { return impl_->paused; }

bool useSoundDevice(const char* deviceName) {
    auto out = OpenAlOutput::openDevice(deviceName);
    if (!out) return false;
    audio().setOutput(std::move(out));
    return true;
}

}  // namespace zk
