#include <sqlite3.h>
#include "platform/log.h"
