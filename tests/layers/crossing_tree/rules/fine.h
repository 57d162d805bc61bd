#include <vector>
#include "rules/move.h"
#include "platform/random.h"
