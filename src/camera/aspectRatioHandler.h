#pragma once
// Places the two corner controls for the screen's shape at scene start.
#include <string>

#include "platform/component.h"

namespace zarnok {

class aspectRatioHandler : public zk::Cloneable<aspectRatioHandler> {
public:
    zk::GameObject* m_settingsButton = nullptr;
    zk::GameObject* m_playerIcon = nullptr;

    void start() override { moveAspect(); }
    void moveAspect();

    /// The name of the ratio row an aspect ratio falls in ("16:9", "3:2", ...).
    static const char* ratioName(float aspect);
};

}  // namespace zarnok
