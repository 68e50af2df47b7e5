/*
 * Sends text reads and writes to the connected clipboard functions, or to the in-memory string
 * while none are connected.
 */
#include "platform/ui/Pasteboard.h"
#include "platform/base/Registry.h"

namespace ui {

Pasteboard& Pasteboard::general() {
    return base::Registry::instance<Pasteboard>([] { return std::shared_ptr<Pasteboard>(new Pasteboard()); });
}

std::string Pasteboard::string() const { return reader_ ? reader_() : text_; }

void Pasteboard::setString(const std::string& text) {
    if (writer_) writer_(text);
    else text_ = text;
}

void Pasteboard::connect(Reader reader, Writer writer) {
    // Tested before either is moved from. One function alone counts as none, so reads and writes
    // cannot go to different places.
    const bool both = reader && writer;
    reader_ = both ? std::move(reader) : nullptr;
    writer_ = both ? std::move(writer) : nullptr;
    text_.clear();
}

}  // namespace ui
