#pragma once
/// What the system (the browser, the phone) asks of every app for the person
/// using it. A backend that can read a wish sets it at start; elsewhere the
/// defaults stand.
namespace zk {

struct SystemPreferences {
    bool reducedMotion = false;  ///< less movement on screen (the web's prefers-reduced-motion)
};

SystemPreferences& systemPreferences();

}  // namespace zk
