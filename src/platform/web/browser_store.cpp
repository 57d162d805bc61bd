#include "platform/web/browser_store.h"

#include <emscripten.h>

#include "platform/log.h"
#include "platform/prefs.h"

namespace zk {

const char* BrowserStore::folder() { return "/data/"; }

void BrowserStore::flushAfterCommits(Prefs& prefs) {
    if (prefs.commits() != flushedCommits_) {
        flushedCommits_ = prefs.commits();
        // The page's own code (store.js) runs the copy and reports a refusal once.
        EM_ASM({
            if (Module.zarnokStore) Module.zarnokStore.flush();
        });
    }
    prefs.setCopyFailing(EM_ASM_INT({ return Module.zarnokStore && Module.zarnokStore.failing ? 1 : 0; }) != 0);
}

bool BrowserStore::available() {
    return EM_ASM_INT({ return Module.zarnokStore && Module.zarnokStore.available ? 1 : 0; }) != 0;
}

}  // namespace zk
