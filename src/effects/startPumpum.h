#pragma once
// The fireworks over the winner screen.
#include "platform/component.h"

namespace zarnok {

class startPumpum : public zk::Cloneable<startPumpum> {
public:
    bool fireworksOn = false;
    void toggleFireworks(bool on) { fireworksOn = on; }
};

}  // namespace zarnok
