/*
 * Keeps each source's playback clock and passes changes on to whatever output is installed.
 * Setters change the source first and then call changed(), which reaches the output only while the
 * source is registered with the mixer. Enabling a source registers it and disabling removes it, so
 * the mixer's raw pointers depend on that pairing. At the end of a frame the mixer flushes the
 * output, then advances its sources by unscaled time.
 */
#include "platform/audio_source.h"

#include <algorithm>
#include <cmath>

namespace zk {

// Only settings are copied. Position, play count, registration and output handle start fresh, so
// the copy registers through its own onEnable().
AudioSource::AudioSource(const AudioSource& o)
    : Cloneable<AudioSource>(o),
      playOnAwake(o.playOnAwake),
      clip_(o.clip_),
      volume_(o.volume_),
      pitch_(o.pitch_),
      loop_(o.loop_) {}

AudioSource::~AudioSource() {
    // Looks the mixer up instead of calling audio(), which would add a new one during teardown.
    if (registered_ && Engine::current()) {
        if (auto* m = Engine::current()->module<AudioMixer>()) m->remove(this);
    }
}

void AudioSource::changed() {
    if (!registered_ || !Engine::current()) return;
    if (auto* m = Engine::current()->module<AudioMixer>(); m && m->output()) m->output()->sourceChanged(*this);
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> c) {
    clip_ = std::move(c);
    time_ = 0;
    changed();
}

void AudioSource::play() {
    ++playCount_;
    // A position at or past the end starts over; anything earlier resumes where it was.
    if (clip_ && time_ >= clip_->lengthSeconds()) time_ = 0;
    playing_ = true;
    changed();
}

void AudioSource::stop() {
    playing_ = false;
    time_ = 0;
    changed();
}

void AudioSource::setTime(float seconds) {
    time_ = std::max(0.f, seconds);
    changed();
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.f, 1.f);
    changed();
}

void AudioSource::setPitch(float p) {
    pitch_ = p;
    changed();
}

void AudioSource::setLoop(bool on) {
    loop_ = on;
    changed();
}

void AudioSource::onEnable() {
    audio().add(this);
    registered_ = true;
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    // Cleared before changed(), and changed() runs before registered_ drops, so the output hears
    // of the stop before the source is gone.
    playing_ = false;
    changed();
    audio().remove(this);
    registered_ = false;
}

void AudioSource::onDestroy() {
    if (registered_) {
        audio().remove(this);
        registered_ = false;
    }
}

void AudioSource::advance(float realSeconds) {
    if (!playing_) return;
    float len = clip_ ? clip_->lengthSeconds() : 0.f;
    // A negative pitch still moves the position forward.
    time_ += realSeconds * std::fabs(pitch_);
    if (time_ < len) return;
    if (loop_ && len > 0) {
        // Keeps the overshoot: 4.5 s into a 2 s clip becomes 0.5 s.
        time_ = std::fmod(time_, len);
    } else {
        playing_ = false;
        time_ = 0;
    }
}

AudioMixer::~AudioMixer() {
    if (output_)
        for (auto* s : sources_) output_->sourceGone(*s);
}

void AudioMixer::endFrame(Engine& e) {
    if (output_) output_->flush();
    float dt = e.time().unscaledDeltaTime;
    for (auto* s : sources_) s->advance(dt);
}

void AudioMixer::setListenerVolume(float v) {
    listenerVolume_ = std::clamp(v, 0.f, 1.f);
    if (output_) output_->listenerVolumeChanged(listenerVolume_);
}

void AudioMixer::setOutput(std::unique_ptr<AudioOutput> out) {
    output_ = std::move(out);
    if (!output_) return;
    // A new output knows nothing yet, so it is given the volume, every registered source and a
    // pause already in force.
    output_->listenerVolumeChanged(listenerVolume_);
    for (auto* s : sources_) output_->sourceChanged(*s);
    if (paused_) output_->setPaused(true);
}

void AudioMixer::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (output_) output_->setPaused(paused);
}

void AudioMixer::add(AudioSource* s) {
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
    if (output_) output_->sourceChanged(*s);
}

void AudioMixer::remove(AudioSource* s) {
    auto it = std::find(sources_.begin(), sources_.end(), s);
    if (it == sources_.end()) return;
    sources_.erase(it);
    if (output_) output_->sourceGone(*s);
}

AudioMixer& audio() {
    Engine& e = engine();
    if (auto* m = e.module<AudioMixer>()) return *m;
    return *e.addModule(std::make_unique<AudioMixer>());
}

}  // namespace zk
