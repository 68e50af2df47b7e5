#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace ui {

class Image;

// The user's photo album: the folder "Photos" in the app's data folder. Saving
// writes the image there as a PNG named IMG_0001.png, IMG_0002.png, ... A test
// can make the album refuse access, as a user who denied the permission would.
class PhotoAlbum {
public:
    // Receives "" on success, else the reason.
    using Completion = std::function<void(const std::string& error)>;

    static constexpr char kPermissionDenied[] = "The user denied access to the photo album";

    // Saves image; completion runs on the main queue after the current event.
    static void saveImage(const std::shared_ptr<const Image>& image, Completion completion);
    static std::filesystem::path folder();

    static void setPermissionDenied(bool denied);
    static bool isPermissionDenied();
};

}  // namespace ui
