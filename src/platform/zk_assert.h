#pragma once
/// ZK_ASSERT: a programmer's invariant that stays checked in the test and
/// sanitizer builds, whatever NDEBUG says (the scripts pass -DNDEBUG, which
/// empties the standard assert). The build defines ZK_ASSERTS=1 where checks
/// run (the ZK_ASSERTS option: on except in Release). A failed check prints
/// the condition and its place, then aborts, so a test or a soak stops at the
/// mistake instead of playing on with a broken state.
///
/// For programmer mistakes only: bad data from outside (a damaged store, a
/// page's input) is logged and handled, never asserted.
/// Header-only, so every layer, the pure rules included, may use it.
#include <cstdio>
#include <cstdlib>

namespace zk::detail {
[[noreturn]] inline void assertFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: invariant failed: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}
}  // namespace zk::detail

#if defined(ZK_ASSERTS) && ZK_ASSERTS
#define ZK_ASSERT(cond) \
    (static_cast<bool>(cond) ? static_cast<void>(0) : ::zk::detail::assertFailed(#cond, __FILE__, __LINE__))
#else
// Not evaluated, but still compiled, so a check cannot rot in the builds without it.
#define ZK_ASSERT(cond) static_cast<void>(sizeof(static_cast<bool>(cond)))
#endif
