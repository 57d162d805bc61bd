/*
 * Shows a banner while the preference store cannot save. The first instance to wake claims the
 * static pointer and survives scene loads, and a later copy destroys its own object. Each update
 * reads its phase from shownAt_ and the banner's active flag: waiting, showing, or told and
 * hidden.
 */
#include "game/saveNotice.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace zarnok {

saveNotice* saveNotice::instance_ = nullptr;

void saveNotice::awake() {
    if (instance_ && instance_ != this) {
        zk::destroy(gameObject());
        return;
    }
    instance_ = this;
    zk::keepAcrossLoads(gameObject());
    // Records the built alphas once, in list order, because fade overwrites the live ones and
    // looks them up by the same index.
    for (zk::Image* i : m_images) imageAlpha_.push_back(i->color.a);
    for (zk::Text* t : m_texts) textAlpha_.push_back(t->color.a);
    if (m_banner) m_banner->setActive(false);
}

void saveNotice::onDestroy() {
    // A copy that gave way must not clear the first one's pointer.
    if (instance_ == this) instance_ = nullptr;
}

void saveNotice::update() {
    if (instance_ != this || !m_banner) return;
    const double now = zk::time().unscaledTime;
    // Saves that work again end a spell of failures: the next one is told anew.
    if (told() && !m_banner->activeSelf() && zk::prefs().canSave()) shownAt_ = -1;
    if (!told()) {
        if (zk::prefs().canSave()) return;
        shownAt_ = now;
        m_banner->setActive(true);
        zk::log("Progress cannot be saved: the player is told.");
    }
    if (!m_banner->activeSelf()) return;
    const float t = static_cast<float>(now - shownAt_);
    if (t >= kShownSeconds) {
        m_banner->setActive(false);
        return;
    }
    // The nearer end decides: 0.2 s in gives 0.2 / 0.4 = 0.5, 5.9 s in gives 0.25, and the middle
    // clamps to 1.
    fade(std::clamp(std::min(t, kShownSeconds - t) / kFadeSeconds, 0.f, 1.f));
}

void saveNotice::fade(float alpha) {
    for (size_t i = 0; i < m_images.size(); ++i) m_images[i]->color.a = imageAlpha_[i] * alpha;
    for (size_t i = 0; i < m_texts.size(); ++i) m_texts[i]->color.a = textAlpha_[i] * alpha;
}

}  // namespace zarnok
