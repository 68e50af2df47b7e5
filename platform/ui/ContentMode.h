#pragma once

namespace ui {

// How a view places content (an image) of another size in its bounds.
enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Redraw, Center, TopLeft };

}  // namespace ui
