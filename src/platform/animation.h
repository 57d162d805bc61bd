#pragma once
/// Per-object clips played by name, as the pawns use them: cross-fade into a
/// clip, rewind, sample the pose at once, stop, ask whether one plays.
///
/// Clips advance on game time (time scale 0 holds them) after every update,
/// tweens and timed sequences of the frame, in this component's lateUpdate.
/// A clip that is fading in or out counts as playing. Playing, stopping and
/// rewinding never reset the pose by themselves: the object keeps the last
/// pose written until a clip writes another (sample() writes one at once).
///
///   auto* anim = pawn->addComponent<Animation>();
///   anim->addClip(selectedClip);          // named by the clip: "pawnSelected"
///   anim->crossFade("pawnSelected");      // select
///   anim->rewind("pawnSelected"); anim->sample(); anim->stop();  // back to the first pose
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation_clip.h"
#include "platform/component.h"

namespace zk {

/// One clip's playback on one object.
struct AnimationState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    WrapMode wrapMode = WrapMode::Once;  ///< the clip's, unless changed
    float time = 0;    ///< seconds played since its start (before wrapping)
    float speed = 1;
    float weight = 0;  ///< share of the pose, 0..1
    bool enabled = false;  ///< playing

    float length() const { return clip ? clip->duration() : 0.f; }
    /// Time over length (1 = one whole run).
    float normalizedTime() const { return length() > 0 ? time / length() : 0.f; }

    // cross-fade, moved by the component
    float fadeTarget = 0;
    float fadeRate = 0;  ///< weight per second; 0: no fade running
};

class Animation : public Cloneable<Animation> {
public:
    Animation() = default;
    /// A copy has the same clips with nothing playing.
    Animation(const Animation& o);

    // --- clips ---
    /// Adds a clip under `name` (the clip's own name when empty); a clip of
    /// the same name is replaced.
    void addClip(std::shared_ptr<const AnimationClip> clip, std::string name = "");
    bool hasClip(std::string_view name) const { return find(name) != nullptr; }
    int clipCount() const { return static_cast<int>(states_.size()); }
    /// The playback of a clip, or null.
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const { return find(name); }

    /// The clip play() with no name plays; the first added when empty.
    std::string defaultClip;
    /// Plays the default clip each time the component is enabled.
    bool playAutomatically = false;

    // --- playing ---
    /// Plays the default clip.
    bool play();
    /// Plays a clip at full weight and stops every other. A clip that is
    /// already playing goes on from where it is. False: no clip of that name.
    bool play(std::string_view name);
    /// Fades a clip in over `fadeSeconds` of game time from where it is, and
    /// every other clip out; clips faded out stop. 0 seconds: play().
    bool crossFade(std::string_view name, float fadeSeconds = 0.3f);
    /// Stops every clip and rewinds it.
    void stop();
    void stop(std::string_view name);
    /// Sets clips back to their start without stopping them.
    void rewind();
    void rewind(std::string_view name);
    /// Writes the pose of the playing clips at their present times now,
    /// blended by their weights as if fully faded in.
    void sample();

    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;

    /// Moves the clips on by `seconds` of game time and writes the pose
    /// (what each frame does).
    void advance(float seconds);

    void onEnable() override;
    void lateUpdate() override;

private:
    AnimationState* find(std::string_view name);
    const AnimationState* find(std::string_view name) const;
    static void halt(AnimationState& s);
    void writePose(bool normalise);

    std::vector<AnimationState> states_;
};

}  // namespace zk
