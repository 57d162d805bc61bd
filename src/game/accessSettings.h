#pragma once
// The switches for players who need them, on the settings panel: reduced
// motion (no camera sway, shorter camera moves, fewer fireworks; the turns
// keep their timing) and larger text. Each is stored the moment it is
// switched; a store that never had them plays as before (reduced motion then
// follows the system's wish, as the web's prefers-reduced-motion gives it).
// Larger text draws every UI text 1.3 times as large where its box has room
// and as large as still fits where it has less (the boxes keep their size).
#include "platform/component.h"

namespace zk {
class Text;
}

namespace zarnok {

/// Less movement on screen: the player's switch once set, else the system's wish.
bool reducedMotion();
/// Texts and their boxes larger: the player's switch (off until set).
bool largerText();
/// How much larger.
inline constexpr float kLargerTextScale = 1.3f;

class accessSettings : public zk::Cloneable<accessSettings> {
public:
    zk::Text* m_motionLabel = nullptr;  ///< the reduced-motion switch's text
    zk::Text* m_textLabel = nullptr;    ///< the larger-text switch's text

    void start() override;
    void toggleReducedMotion();
    void toggleLargerText();

    /// Every UI text as large as the larger-text switch says (at scene start, and when switched).
    static void applyTextScale();

private:
    void showLabels();
};

}  // namespace zarnok
