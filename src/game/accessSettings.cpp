/*
 * Keeps two accessibility switches in the prefs store. Each toggle writes the opposite of the
 * value in force, then redraws both labels; larger text also sets the global text scale, which
 * start applies from the store.
 */
#include "game/accessSettings.h"

#include "game/access_texts.h"
#include "game/store_keys.h"
#include "platform/catalogue.h"
#include "platform/engine.h"
#include "platform/system_preferences.h"
#include "platform/ui.h"

namespace zarnok {

bool reducedMotion() {
    const zk::Prefs& prefs = zk::prefs();
    if (!prefs.hasKey(settings_keys::kReducedMotion)) return zk::systemPreferences().reducedMotion;
    return prefs.getInt(settings_keys::kReducedMotion, 0) != 0;
}

bool largerText() { return zk::prefs().getInt(settings_keys::kLargerText, 0) != 0; }

void accessSettings::start() {
    applyTextScale();
    showLabels();
}

void accessSettings::applyTextScale() { zk::uiTextScale() = largerText() ? kLargerTextScale : 1.f; }

void accessSettings::toggleReducedMotion() {
    // With nothing stored and the system asking for less motion, the first press stores 0, which
    // from then on overrides the system.
    zk::prefs().setInt(settings_keys::kReducedMotion, reducedMotion() ? 0 : 1);
    showLabels();
}

void accessSettings::toggleLargerText() {
    zk::prefs().setInt(settings_keys::kLargerText, largerText() ? 0 : 1);
    applyTextScale();
    showLabels();
}

void accessSettings::showLabels() {
    if (m_motionLabel) m_motionLabel->text = zk::tr(reducedMotion() ? access_texts::kReducedMotionOn : access_texts::kReducedMotionOff);
    if (m_textLabel) m_textLabel->text = zk::tr(largerText() ? access_texts::kLargerTextOn : access_texts::kLargerTextOff);
}

}  // namespace zarnok
