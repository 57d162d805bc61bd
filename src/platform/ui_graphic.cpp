/*
 * Runs a graphic's cross-fades: both crossFade calls go through startFade, and update then moves
 * fade_ to the target over the frames, a fadeLength_ above 0 marking a running fade.
 */
#include "platform/ui_graphic.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui_rect.h"

namespace zk {

namespace {
Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

Color Graphic::displayedColor() const { return times(times(color, fade_), tint_); }

RectTransform* Graphic::rectTransform() const {
    return gameObject() ? gameObject()->getComponent<RectTransform>() : nullptr;
}

void Graphic::startFade(Color target, float seconds, bool realTime) {
    if (seconds <= 0) {
        fade_ = target;
        fadeLength_ = 0;
        return;
    }
    // Starts from the value shown now, so replacing a running fade causes no jump.
    fadeFrom_ = fade_;
    fadeTo_ = target;
    fadeElapsed_ = 0;
    fadeLength_ = seconds;
    fadeRealTime_ = realTime;
}

void Graphic::crossFadeAlpha(float alpha, float seconds, bool ignoreTimeScale) {
    // The colour part is taken as it is now, so a colour fade still running stops where it got to.
    startFade({fade_.r, fade_.g, fade_.b, alpha}, seconds, ignoreTimeScale);
}

void Graphic::crossFadeColor(const Color& target, float seconds, bool ignoreTimeScale, bool useAlpha) {
    startFade({target.r, target.g, target.b, useAlpha ? target.a : fade_.a}, seconds, ignoreTimeScale);
}

void Graphic::update() {
    if (fadeLength_ <= 0) return;
    const Time& t = currentTime();
    fadeElapsed_ += fadeRealTime_ ? t.unscaledDeltaTime : t.deltaTime;
    // Sets the exact target, so a long last frame cannot overshoot it.
    if (fadeElapsed_ >= fadeLength_) {
        fade_ = fadeTo_;
        fadeLength_ = 0;
        return;
    }
    // Alpha going 1 to 0 over 2 seconds is 0.75 after 0.5.
    fade_ = lerp(fadeFrom_, fadeTo_, fadeElapsed_ / fadeLength_);
}

float& uiTextScale() {
    static float scale = 1;
    return scale;
}

}  // namespace zk
