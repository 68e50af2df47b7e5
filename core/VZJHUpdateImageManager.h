#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui {
class Image;
}

// Fetches the game-service server's list of replacement images for the props SDK's
// screens and keeps each one in Documents as "<stem>__<name>.png", where stem is
// the download address's last path component up to its first "." and name the
// built-in image it replaces; the props SDK looks there before it uses its own.
//
// The server's texts are outside input: a name is taken only as a plain file name
// (not empty, no "/" or "\", no ".."), an address only over http or https, and
// only "<stem>__<name>.png" files directly in Documents are ever removed or
// written. A download that is not a decodable image writes nothing, nor does one
// whose header declares more pixels than ui::Image::kMaxPixels (refused before it
// is decoded).
//
// One shared instance; main queue only. Downloads are synchronous, one after the
// other, as the list reply is handled.
class VZJHUpdateImageManager {
public:
    static constexpr char kListPath[] = "/api/v1/menu/imgUrl/findMenuImg/%@/%@";

    static VZJHUpdateImageManager& shareInstance();

    // Asks for the list of the configuration's game id and value (the core passes
    // "1") and stores every listed image, in list order, on a "200" reply. Other
    // replies and transport failures change nothing.
    void updateSourceImages(const std::string& value);
    // Stores one image unless its file is there already: removes the earlier
    // versions of the name, downloads the address and writes it as PNG. Refused
    // names and addresses change nothing.
    void downLoadImageFromURL(const std::string& url, const std::string& name);
    // The image at the address, fetched synchronously; nullptr on failure or when
    // the data is no image.
    std::shared_ptr<const ui::Image> getImageFromURL(const std::string& url);
    // Writes the image as "<fileName>.png" (type "png") or "<fileName>.jpg" (type
    // "jpg" or "jpeg", any case, quality 1.0) in directory, atomically; any other
    // type, a file name that is not plain, or an image without data writes nothing.
    void saveImage(const ui::Image& image, const std::string& fileName, const std::string& type,
                   const std::filesystem::path& directory);

    // The stored file's name for an address and a name ("<stem>__<name>.png"); no
    // value when the address is not http or https or the name is not a plain file
    // name.
    static std::optional<std::string> storedFileName(std::string_view url, std::string_view name);
    // Whether text may name a file directly in a folder: not empty, no separators,
    // no "..".
    static bool isPlainFileName(std::string_view text);

private:
    VZJHUpdateImageManager() = default;
    // Removes every "<stem>__<name>.png" file directly in Documents, whatever its
    // stem.
    void removeOldVersions(const std::filesystem::path& documents, const std::string& name);
};
