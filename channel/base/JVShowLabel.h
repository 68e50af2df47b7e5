#pragma once

#include <string>

#include "platform/ui/Label.h"

// A label that counts the lines of its text: before setting the text, the caller
// gives the width to count at (w); setting the text measures the whole text at that
// width in the label's font and keeps its height (maxHeight, whole points rounded
// up) and its number of lines (rows). The frame is the caller's to size. Main
// queue.
class JVShowLabel : public ui::Label {
public:
    using ui::Label::Label;

    // Sets the text (many lines) and measures it at w.
    void setText(const std::string& text);

    double w = 0;
    int rows = 0;
    int maxHeight = 0;
};
