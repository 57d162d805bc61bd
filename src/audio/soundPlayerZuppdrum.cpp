/*
 * Plays the dome bank's sources by number, where an id is a position in the class-wide list built
 * by awake(). The list follows the object tree, so reordering, adding or deactivating objects
 * shifts the ids after them. The newest bank owns the list, and an id outside it is logged and
 * ignored.
 */
#include "audio/soundPlayerZuppdrum.h"

#include <string>

#include "platform/game_object.h"
#include "platform/log.h"

namespace zarnok {

std::vector<zk::AudioSource*> soundPlayerZuppdrum::m_audios;
const zk::Component* soundPlayerZuppdrum::owner_ = nullptr;

namespace {
// Depth first: the object's own sources, then each child and what lies below it.
void collectSources(zk::GameObject* o, std::vector<zk::AudioSource*>& out) {
    // An inactive object drops out with its whole subtree and takes up no ids.
    if (!o->activeInHierarchy()) return;
    for (auto* s : o->getComponents<zk::AudioSource>()) out.push_back(s);
    for (zk::GameObject* c : o->children()) collectSources(c, out);
}
}  // namespace

void soundPlayerZuppdrum::awake() {
    m_audios.clear();
    collectSources(gameObject(), m_audios);
    owner_ = this;
}

void soundPlayerZuppdrum::onDestroy() {
    // When a later bank has already taken over, the older one's end must not empty the new list.
    if (owner_ == this) {
        m_audios.clear();
        owner_ = nullptr;
    }
}

// Ids run from 0 to size - 1. The sign is tested before the cast to size_t, which would turn -1
// into a huge index.
zk::AudioSource* soundPlayerZuppdrum::source(int id) {
    if (id >= 0 && id < static_cast<int>(m_audios.size())) return m_audios[static_cast<size_t>(id)];
    zk::log("No dome sound with id " + std::to_string(id));
    return nullptr;
}

void soundPlayerZuppdrum::play(int id) {
    if (zk::AudioSource* s = source(id)) {
        s->setTime(0);
        s->play();
    }
}

void soundPlayerZuppdrum::stop(int id) {
    if (zk::AudioSource* s = source(id)) s->stop();
}

void soundPlayerZuppdrum::playAtPoint(int id, float point) {
    if (zk::AudioSource* s = source(id)) {
        s->setTime(point);
        s->play();
    }
}

}  // namespace zarnok
