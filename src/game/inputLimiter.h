#pragma once
// Switches the scene's UI input on and off (board clicks are not UI input).
#include "platform/component.h"
#include "platform/ui.h"

namespace zarnok {

class inputLimiter : public zk::Cloneable<inputLimiter> {
public:
    zk::EventSystem* m_EventSystem = nullptr;
    void toggleInput(bool value) {
        if (m_EventSystem) m_EventSystem->setEnabled(value);
    }
};

}  // namespace zarnok
