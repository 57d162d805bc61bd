/*
 * Keeps one class-wide list of audio sources and finds them by their object's name for playing,
 * stopping, volume and pitch. The first awake() claims the registry and fills the list, so calls
 * made earlier find nothing. The list holds plain pointers to the children's sources; onDestroy()
 * of the claiming object empties it so that none is left dangling. An unknown name is logged and
 * the call does nothing.
 */
#include "audio/soundHandler.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace zarnok {

zk::GameObject* soundHandler::instance = nullptr;
std::vector<zk::AudioSource*> soundHandler::m_audios;

void soundHandler::awake() {
    if (!instance) {
        instance = gameObject();
        m_audios.clear();
        // Direct children only, and only once: a source deeper down or added later is not found by
        // name.
        for (zk::GameObject* child : gameObject()->children())
            if (auto* src = child->getComponent<zk::AudioSource>()) m_audios.push_back(src);
        zk::keepAcrossLoads(gameObject());
    } else if (instance != gameObject()) {
        // The duplicate's own onDestroy() then sees that it is not the instance and leaves the
        // shared list intact.
        zk::destroy(gameObject());
    }
}

void soundHandler::onDestroy() {
    // Only the end of the run (or of a test's engine) takes the registry in use away.
    if (instance == gameObject()) {
        instance = nullptr;
        m_audios.clear();
    }
}

zk::AudioSource* soundHandler::getSound(const std::string& aName) {
    zk::AudioSource* found = nullptr;
    for (zk::AudioSource* src : m_audios)
        if (src->gameObject()->name() == aName) found = src;  // with duplicates the later child wins
    return found;
}

zk::AudioSource* soundHandler::findOrLog(const std::string& aName) {
    zk::AudioSource* src = getSound(aName);
    if (!src) zk::log("No sound found with: " + aName);
    return src;
}

void soundHandler::playSound(const std::string& aName, float point) {
    zk::AudioSource* src = findOrLog(aName);
    if (!src) return;
    src->setTime(point);
    // The random pitch replaces whatever setPitch() gave this source and stays on it after the
    // sound ends.
    if (aName.find("pum") != std::string::npos) src->setPitch(zk::random().range(0.9f, 1.3f));
    src->play();
}

void soundHandler::stopSound(const std::string& aName) {
    if (zk::AudioSource* src = findOrLog(aName)) src->stop();
}

void soundHandler::setVolume(const std::string& aName, float value) {
    if (zk::AudioSource* src = findOrLog(aName)) src->setVolume(value);
}

void soundHandler::setPitch(const std::string& aName, float gameSpeedPitch) {
    if (zk::AudioSource* src = findOrLog(aName)) src->setPitch(gameSpeedPitch);
}

}  // namespace zarnok
