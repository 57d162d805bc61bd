#pragma once
// A room with one speaker whose mix is recorded on OpenAL Soft's loopback
// device as the frames run (the audio tests listen with it).
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio_recorder.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/headless/headless_engine.h"
#include "platform/openal_output.h"
#include "platform/scene.h"

namespace audio_test {

constexpr int kRate = 44100;

class AudioLoopback : public ::testing::Test {
protected:
    zk::HeadlessEngine engine;
    zk::AudioRecorder* rec = nullptr;
    zk::AudioSource* speaker = nullptr;
    zk::Scene* scene = nullptr;

    void SetUp() override {
        engine.scenes().registerScene("room", [this](zk::Scene& s) {
            speaker = s.createObject("speaker")->addComponent<zk::AudioSource>();
        });
        scene = engine.start("room");
        rec = zk::recordAudio(kRate);
        if (!rec) GTEST_SKIP() << "this OpenAL has no loopback device (ALC_SOFT_loopback): nothing can be recorded";
    }

    zk::OpenAlOutput& output() const { return *dynamic_cast<zk::OpenAlOutput*>(zk::audio().output()); }

    /// Runs the game for `seconds` of real time and returns what was heard meanwhile.
    std::vector<float> listen(float seconds) {
        size_t from = rec->samples().size();
        engine.runRealSeconds(seconds);
        return {rec->samples().begin() + std::ptrdiff_t(from), rec->samples().end()};
    }
};

}  // namespace audio_test
