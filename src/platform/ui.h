#pragma once
/// The whole UI: canvases, rect transforms, images, text labels, buttons,
/// sliders and the event system. Works headless: layout and hit tests need
/// no window, only the screen size.
#include "platform/ui_button.h"
#include "platform/ui_canvas.h"
#include "platform/ui_event_system.h"
#include "platform/ui_graphic.h"
#include "platform/ui_rect.h"
#include "platform/ui_slider.h"
