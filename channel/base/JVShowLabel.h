#pragma once

#include <string>

#include "platform/ui/Label.h"

// A label that counts the lines of its text: before setting the text, the caller
// gives the width to count at (w); setting the text measures the whole text at that
// width in the label's font and keeps its height (maxHeight, whole points rounded
// up) and its number of lines (rows). The label shows any number of lines, but
// setting the text gives it the height of one line at the x, y and width of its
// last frame; the caller sizes it from maxHeight. Main queue.
class JVShowLabel : public ui::Label {
public:
    using ui::Label::Label;

    // Remembers the x, y and width for the text's one-line frame.
    void setFrame(ui::Rect frame) override;
    // Sets the text, measures it at w and gives the label one line's height.
    void setText(const std::string& text);

    double w = 0;
    int rows = 0;
    int maxHeight = 0;

private:
    double x_ = 0;
    double y_ = 0;
    double width_ = 0;
};
