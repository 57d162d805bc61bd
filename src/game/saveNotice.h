#pragma once
// Tells the player on screen that progress cannot be saved: the store could
// only be read, is kept in memory, or its writes fail (a full disk, a full
// browser quota); once a run, or once a spell of failed writes. A small banner fades in, stays a few seconds and fades out on real
// time, so neither an open settings panel nor the tutorial's time control
// holds it. One notice lives for the whole run, kept across scene loads like
// the sound registry; the copy each later scene builds gives way to it.
#include <vector>

#include "platform/component.h"
#include "platform/ui.h"

namespace zarnok {

class saveNotice : public zk::Cloneable<saveNotice> {
public:
    /// Shown while the notice is; its images and texts fade together.
    zk::GameObject* m_banner = nullptr;
    std::vector<zk::Image*> m_images;
    std::vector<zk::Text*> m_texts;

    static constexpr float kFadeSeconds = 0.4f;
    static constexpr float kShownSeconds = 6.f;  ///< from the first fade-in to the end of the fade-out

    void awake() override;
    void update() override;
    void onDestroy() override;

    /// The notice has come up (this run, or this spell of failed writes).
    bool told() const { return shownAt_ >= 0; }

private:
    static saveNotice* instance_;
    double shownAt_ = -1;
    std::vector<float> imageAlpha_, textAlpha_;  // as built: the fade scales them
    void fade(float alpha);
};

}  // namespace zarnok
