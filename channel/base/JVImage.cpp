#include "channel/base/JVImage.h"

#include <cairo.h>

#include <cmath>

#include "channel/base/ChannelStrings.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

std::shared_ptr<const ui::Image> JVImage::sdkImageNamed(const std::string& name) {
    return ui::Image::named(ChannelStrings::getImagePath(name));
}

std::shared_ptr<const ui::Image> JVImage::imageWithColor(const ui::Color& color) { return ui::Image::withColor(color); }

std::shared_ptr<const ui::Image> JVImage::gradientColorImageFromColors(const std::vector<ui::Color>& colors,
                                                                      int gradientType, ui::Size imgSize) {
    if (!(imgSize.width > 0) || !(imgSize.height > 0)) return nullptr;
    const int w = static_cast<int>(std::ceil(imgSize.width));
    const int h = static_cast<int>(std::ceil(imgSize.height));
    double x0 = 0, y0 = 0, x1 = 0, y1 = h;
    switch (gradientType) {
    case kLeftToRight:
        x1 = w;
        y1 = 0;
        break;
    case kTopLeftToBottomRight:
        x1 = w;
        break;
    case kTopRightToBottomLeft:
        x0 = w;
        break;
    default:
        break;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_set_extend(gradient, CAIRO_EXTEND_PAD);
    for (size_t i = 0; i < colors.size(); ++i) {
        const double offset = colors.size() > 1 ? double(i) / double(colors.size() - 1) : 0;
        const ui::Color& c = colors[i];
        cairo_pattern_add_color_stop_rgba(gradient, offset, c.r, c.g, c.b, c.a);
    }
    cairo_set_source(cr, gradient);
    cairo_paint(cr);
    cairo_pattern_destroy(gradient);
    cairo_destroy(cr);
    auto image = ui::Image::fromSurface(surface, 1);
    cairo_surface_destroy(surface);
    return image;
}

void JVImage::setGameIconWithUrlStr(ui::ImageView& view, const std::string& url, const std::string& placeIcon) {
    // A text that is no address names no picture: the placeholder (nothing without
    // one) takes the place of what the view showed, and of a load still running
    // for it, so that a row bound again never keeps the picture of another row.
    view.setImageURL(ChannelStrings::isURL(url) ? url : std::string(),
                     placeIcon.empty() ? nullptr : sdkImageNamed(placeIcon));
}
