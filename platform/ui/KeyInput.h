#pragma once

#include <string>

namespace ui {

// What a view that takes typing offers the keyboard. The host and tests type into
// View::currentFirstResponder() through it: text as it is typed ("\n" for the
// return key), one character deleted backwards at a time.
class KeyInput {
public:
    virtual ~KeyInput() = default;
    virtual bool hasText() const = 0;
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
};

}  // namespace ui
