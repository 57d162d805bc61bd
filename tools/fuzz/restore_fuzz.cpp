// libFuzzer entry: arbitrary stored-game values must never crash the game
// nor restore a broken board.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/log.h"
#include "restore_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zk::Log::setEcho(false);
    std::string fault = fuzz::restoreAndCheck(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "restore fault: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
