// libFuzzer entry: the preference store on arbitrary files, rows and writes
// must never crash, lose a file or read what the file does not hold.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/log.h"
#include "store_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zk::Log::setEcho(false);
    std::string fault = fuzz::storeCheck(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "store fault: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
