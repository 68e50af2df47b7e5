#pragma once

#include <cairo.h>

#include <vector>

#include "platform/ui/Geometry.h"

// Repaints areas (screen points) into cr as the host window does: clipped to the
// areas, cleared, every window painted over.
void repaintAreas(cairo_t* cr, const std::vector<ui::Rect>& areas);
