#include <app/desktop_game.h>
