#pragma once

#include <functional>
#include <string>

namespace ui {

// The general pasteboard: one text shared with other applications. It keeps the
// text in memory until the host connects the desktop clipboard; from then on
// reads and writes go to the clipboard. Main queue.
class Pasteboard {
public:
    using Reader = std::function<std::string()>;
    using Writer = std::function<void(const std::string&)>;

    static Pasteboard& general();

    // Empty when nothing was copied.
    std::string string() const;
    void setString(const std::string& text);

    // The host's clipboard, both functions or none; none goes back to the
    // in-memory text, which starts empty again (tests reset the pasteboard so).
    void connect(Reader reader, Writer writer);

private:
    Pasteboard() = default;

    std::string text_;
    Reader reader_;
    Writer writer_;
};

}  // namespace ui
