#pragma once
// The game's sounds on their audio sources. Every sound of the game is a
// file of the same name in the sound folder (made by the build's sound
// generator), so a source finds its clip by the name of the object it is on.
#include <string_view>

namespace zk {
class AudioSource;
class GameObject;
}  // namespace zk

namespace zarnok {

/// Gives `source` the game's clip called `name`, looping or not. A missing
/// file leaves the source silent (the clip library logs it once).
void attachClip(zk::AudioSource* source, std::string_view name, bool loop = false);

/// Gives every audio source on `root` and below it the clip named after the
/// object it is on; each source keeps its own loop setting. Returns how many
/// sources found their clip.
int attachClipsByName(zk::GameObject* root);

}  // namespace zarnok
