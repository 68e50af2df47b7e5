/*
 * Writes images as numbered PNG files into the album folder and reports the outcome as text. The
 * encoding and writing happen inside the saveImage call itself; only the completion is deferred to
 * the main queue. One process-wide flag, read at the start of each save, stands for a refused
 * permission.
 */
#include "platform/ui/PhotoAlbum.h"

#include <cstdio>

#include "platform/base/AppData.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Files.h"
#include "platform/ui/Image.h"

namespace ui {
namespace {

bool& deniedFlag() {
    static bool denied = false;
    return denied;
}

std::string save(const std::shared_ptr<const Image>& image) {
    if (PhotoAlbum::isPermissionDenied()) return PhotoAlbum::kPermissionDenied;
    if (!image) return "There is no image to save";
    const std::string png = image->pngData();
    if (png.empty()) return "The image could not be encoded";
    // Created only once there is data to write, so a refused or failed encoding leaves no empty
    // folder behind.
    const auto dir = PhotoAlbum::folder();
    if (!base::Files::createDirectories(dir)) return "The photo album could not be created";
    // Takes the first free number, so gaps are filled: with IMG_0001.png and IMG_0003.png present,
    // the next is IMG_0002.png.
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "IMG_%04d.png", n);
        if (base::Files::exists(dir / name)) continue;
        return base::Files::writeAtomically(dir / name, png) ? "" : "The photo could not be written";
    }
}

}  // namespace

void PhotoAlbum::saveImage(const std::shared_ptr<const Image>& image, Completion completion) {
    std::string error = save(image);
    if (!completion) return;
    base::Dispatch::main().async([completion = std::move(completion), error = std::move(error)] { completion(error); });
}

std::filesystem::path PhotoAlbum::folder() { return base::AppData::root() / "Photos"; }

void PhotoAlbum::setPermissionDenied(bool denied) { deniedFlag() = denied; }

bool PhotoAlbum::isPermissionDenied() { return deniedFlag(); }

}  // namespace ui
