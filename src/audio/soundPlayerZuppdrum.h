#pragma once
// The dome sound bank: the dome's and the die's recordings, played by id.
// Class-wide; filled when the bank object loads, replaced by a later bank.
#include <vector>

#include "platform/audio_source.h"
#include "platform/component.h"

namespace zarnok {

class soundPlayerZuppdrum : public zk::Component {
public:
    static std::vector<zk::AudioSource*> m_audios;

    static void play(int aAudioId);
    static void stop(int aAudioId);
    static void playAtPoint(int aAudioId, float point);

    void awake() override;
    void onDestroy() override;

private:
    static zk::AudioSource* source(int aAudioId);
    static const zk::Component* owner_;
};

}  // namespace zarnok
