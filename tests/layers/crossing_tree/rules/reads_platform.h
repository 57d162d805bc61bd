#include <platform/engine.h>
