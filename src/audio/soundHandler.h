#pragma once
// The named sound registry: every sound and music track but the dome's and
// the die's, played by the name of the child object that carries its source.
// All operations are class-wide. The first registry to load lives for the
// whole run; any later one removes itself.
#include <string>
#include <vector>

#include "platform/audio_source.h"
#include "platform/component.h"

namespace zarnok {

class soundHandler : public zk::Component {
public:
    static zk::GameObject* instance;
    static std::vector<zk::AudioSource*> m_audios;

    /// The source of the last child named exactly aName, or null.
    static zk::AudioSource* getSound(const std::string& aName);
    /// Plays from `point` seconds; names containing "pum" get a random pitch 0.9..1.3.
    static void playSound(const std::string& aName, float point);
    static void stopSound(const std::string& aName);
    static void setVolume(const std::string& aName, float value);
    static void setPitch(const std::string& aName, float gameSpeedPitch);

    void awake() override;
    void onDestroy() override;

private:
    static zk::AudioSource* findOrLog(const std::string& aName);
};

}  // namespace zarnok
