// The desktop game. Until the window lands it runs the engine headless.
#include <cstdio>

#include "platform/headless/headless_engine.h"
#include "platform/log.h"

int main() {
    zk::HeadlessEngine engine;
    zk::Log::setEcho(true);
    zk::log("Zarnok: no window yet, running headless");
    engine.step(60);
    std::printf("Zarnok ran %ld frames headless.\n", engine.time().frameCount);
    return 0;
}
