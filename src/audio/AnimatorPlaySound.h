#pragma once
// The click of an animated button: a state behaviour that plays the
// button-down sound when its animator enters a state tagged "pressed" and
// the button-up sound when it leaves one. States with other tags stay quiet.
#include "platform/animator.h"

namespace zarnok {

class AnimatorPlaySound : public zk::BehaviourCloneable<AnimatorPlaySound> {
public:
    void onStateEnter(zk::Animator& animator, const zk::AnimatorStateInfo& stateInfo, int layerIndex) override;
    void onStateExit(zk::Animator& animator, const zk::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace zarnok
