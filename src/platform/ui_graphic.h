#pragma once
/// What the UI draws: images and text labels. Both have a colour, a fade
/// multiplier for timed cross-fades, and may catch the pointer.
///
/// Displayed colour = colour x fade multiplier x tint (the tint belongs to a
/// button or slider that uses this graphic). Cross-fades move the fade
/// multiplier, not the colour, so `color` stays what the game set, as in
/// common engines; a new cross-fade takes over from wherever the last one got.
/// Switched off (setEnabled(false)) a graphic is neither drawn nor hit.
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/text_anchor.h"

namespace zk {

class RectTransform;

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    /// Catches pointer presses (and so hides what lies below it from them).
    bool raycastTarget = true;

    /// The colour as drawn.
    Color displayedColor() const;
    Color fadeMultiplier() const { return fade_; }

    // --- timed cross-fades of the fade multiplier ---
    /// Fades the multiplier's alpha to `alpha` over `seconds` of game time, or
    /// of real time with ignoreTimeScale; its colour part stays.
    void crossFadeAlpha(float alpha, float seconds, bool ignoreTimeScale);
    /// Fades the multiplier to `target`; with useAlpha false its alpha stays.
    void crossFadeColor(const Color& target, float seconds, bool ignoreTimeScale, bool useAlpha);
    bool isFading() const { return fadeLength_ > 0; }

    // --- the tint of a button or slider using this graphic ---
    Color tint() const { return tint_; }
    void setTint(const Color& c) { tint_ = c; }

    /// The rect transform on this object, if any.
    RectTransform* rectTransform() const;

    /// Moves the cross-fade on (every frame).
    void update() override;

private:
    void startFade(Color target, float seconds, bool realTime);

    Color fade_{1, 1, 1, 1};
    Color fadeFrom_{1, 1, 1, 1};
    Color fadeTo_{1, 1, 1, 1};
    float fadeElapsed_ = 0;
    float fadeLength_ = 0;  // 0: no fade running
    bool fadeRealTime_ = false;
    Color tint_{1, 1, 1, 1};
};

/// A picture: a sprite (by asset name) tinted by its colour; a plain
/// rectangle of its colour without one.
class Image : public Cloneable<Image, Graphic> {
public:
    std::string sprite;
    /// Fits the sprite inside the rectangle keeping its proportions.
    bool preserveAspect = false;
};

/// Every UI text is drawn this many times its size, as far as its box has
/// room (the player's larger text); 1: as laid out.
float& uiTextScale();

/// A text label.
class Text : public Cloneable<Text, Graphic> {
public:
    std::string text;
    /// Glyph height in canvas units (16 and up stays readable on a phone).
    int fontSize = 24;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Font asset name; empty: the game's default font.
    std::string font;
};

}  // namespace zk
