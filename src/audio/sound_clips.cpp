/*
 * Gives audio sources their clips, either one by explicit name or a whole object tree by object
 * names.
 */
#include "audio/sound_clips.h"

#include "platform/audio_clips.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"

namespace zarnok {

void attachClip(zk::AudioSource* source, std::string_view name, bool loop) {
    source->setClip(zk::clips().get(name));
    source->setLoop(loop);
}

int attachClipsByName(zk::GameObject* root) {
    int found = 0;
    for (zk::AudioSource* source : root->getComponents<zk::AudioSource>()) {
        source->setClip(zk::clips().get(root->name()));
        // Adds 1 for a source that now has a clip and 0 otherwise. Several sources on one object
        // share its name, get the same clip and count separately.
        found += source->clip() != nullptr;
    }
    for (zk::GameObject* child : root->children()) found += attachClipsByName(child);
    return found;
}

}  // namespace zarnok
