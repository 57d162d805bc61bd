// The named sound registry and its sounds.
#include "audio/soundHandler.h"
#include "audio/sound_clips.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "scenes/zarnok_parts.h"

namespace zarnok {

namespace {
// Turns a fixed table of sounds into one parent object with a child audio source for each row,
// then attaches the handler component to the parent. The table alone decides which sources exist,
// how loud they start and whether they repeat.
struct NamedSound {
    const char* name;
    float volume;
    bool loop;
};

// Only the three music rows loop. A new sound needs just a row here, as the loop below covers the
// whole array.
const NamedSound kSounds[] = {
    {"music0", 0.45f, true},          {"music1", 1, true},
    {"music2", 1, true},              {"sound_button_down", 0.8f, false},
    {"sound_button_up", 0.8f, false}, {"sound_pawn_select", 0.9f, false},
    {"sound_pawn_select2", 0.7f, false}, {"sound_pawn_deselect", 0.9f, false},
    {"sound_pawn_deselect2", 0.7f, false}, {"sound_pawn_move1", 0.9f, false},
    {"sound_pawn_move2", 0.9f, false}, {"sound_pawn_move3", 0.9f, false},
    {"sound_pawn_move4", 0.9f, false}, {"sound_pawn_move5", 0.9f, false},
    {"sound_pawn_move6", 1, false},   {"sound_pawn_eaten", 1, false},
    {"sound_reroll", 0.9f, false},    {"sound_fanfare", 1, false},
    {"sound_unlock", 1, false},       {"sound_random1", 0.8f, false},
    {"sound_random2", 0.8f, false},   {"sound_pum1", 0.8f, false},
    {"sound_pum2", 0.8f, false},      {"sound_pum3", 0.8f, false},
    {"sound_pum4", 0.8f, false},      {"sound_pum5", 0.8f, false},
};
}  // namespace

void buildSoundRegistry(zk::Scene& s) {
    zk::GameObject* registry = s.createObject("soundHandler");
    for (const NamedSound& n : kSounds) {
        auto* src = s.createObject(n.name, registry)->addComponent<zk::AudioSource>();
        // The row's name serves twice, as the child object's name and as the clip's key, so
        // renaming one renames both.
        attachClip(src, n.name, n.loop);
        src->setVolume(n.volume);
    }
    // Attached after the loop, when all the child sources already exist.
    registry->addComponent<soundHandler>();
}

}  // namespace zarnok
