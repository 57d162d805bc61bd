#pragma once
// How long this process has run, from the moment the system started it
// (before the loader and static set-up), for the start-up figures.

namespace zarnok {

/// Seconds since the process was started; a negative number where unknown.
double secondsSinceProcessStart();

}  // namespace zarnok
