/*
 * Turns an animator's entry into and exit from "pressed" states into button sounds through
 * soundHandler, keeping no state between the two calls.
 */
#include "audio/AnimatorPlaySound.h"

#include "audio/soundHandler.h"

namespace zarnok {

void AnimatorPlaySound::onStateEnter(zk::Animator&, const zk::AnimatorStateInfo& stateInfo, int) {
    if (stateInfo.isTag("pressed")) soundHandler::playSound("sound_button_down", 0);
}

void AnimatorPlaySound::onStateExit(zk::Animator&, const zk::AnimatorStateInfo& stateInfo, int) {
    if (stateInfo.isTag("pressed")) soundHandler::playSound("sound_button_up", 0);
}

}  // namespace zarnok
