/*
 * Turns the server's list of images into PNG files in Documents, one list entry after the other. A
 * "200" reply sends each entry through downLoadImageFromURL, which derives the file name, stops if
 * that file exists, clears files stored earlier for the same name, then fetches and saves. The
 * class keeps no state: the file names in Documents are the record of what has been fetched, so
 * the name built by storedFileName and the match in isVersionOf must stay in step.
 */
#include "core/VZJHUpdateImageManager.h"

#include <system_error>

#include "core/SVZJHNetworkManager.h"
#include "core/VZJHGokDataFormat.h"
#include "platform/base/AppData.h"
#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Registry.h"
#include "platform/base/Text.h"
#include "platform/net/Request.h"
#include "platform/net/Url.h"
#include "platform/net/UrlLoader.h"
#include "platform/ui/Image.h"

namespace {

constexpr std::string_view kSeparator = "__";
constexpr std::string_view kPngSuffix = ".png";

// A text member of a list entry; "" when it is missing or not a text or number.
std::string entryText(const base::Value& entry, std::string_view key) {
    const base::Value* value = base::find(entry, key);
    // Callers need not test for "": storedFileName refuses an empty name, and likewise an address
    // without a scheme.
    if (!value || !(value->is_string() || value->is_number())) return "";
    return base::describe(*value);
}

// Whether fileName is "<stem>__<name>.png" for some stem, a stem being text
// without ".", as every stem of an address is.
bool isVersionOf(std::string_view fileName, std::string_view name) {
    const std::string tail = std::string(kSeparator) + std::string(name) + std::string(kPngSuffix);
    if (!base::hasSuffix(fileName, tail)) return false;
    // For the name "shop", the file "menu__shop.png" leaves "menu" and matches; "a.b__shop.png"
    // leaves "a.b" and does not. An empty stem matches too, since an address path ending in "/"
    // produces one.
    return fileName.substr(0, fileName.size() - tail.size()).find('.') == std::string_view::npos;
}

}  // namespace

VZJHUpdateImageManager& VZJHUpdateImageManager::shareInstance() {
    return base::Registry::instance<VZJHUpdateImageManager>(
        [] { return std::shared_ptr<VZJHUpdateImageManager>(new VZJHUpdateImageManager()); });
}

// Refuses ".." anywhere in the text, so "a..b" fails while "shop.v2" passes. A NUL is refused
// because system calls that take C strings would end the path there.
bool VZJHUpdateImageManager::isPlainFileName(std::string_view text) {
    return !text.empty() && text.find('/') == std::string_view::npos && text.find('\\') == std::string_view::npos &&
           text.find("..") == std::string_view::npos && text.find('\0') == std::string_view::npos;
}

std::optional<std::string> VZJHUpdateImageManager::storedFileName(std::string_view url, std::string_view name) {
    if (!isPlainFileName(name)) return std::nullopt;
    const std::optional<net::Url> parsed = net::Url::parse(url);
    if (!parsed) return std::nullopt;
    const std::string scheme = base::toLowerAscii(parsed->scheme());
    if (scheme != "http" && scheme != "https") return std::nullopt;
    // The stem stays within the last path component: from just after its last "/"
    // up to its first "."; the query and fragment are not part of the path.
    const std::string& path = parsed->path();
    const size_t slash = path.rfind('/');
    std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
    // For the path "/img/menu.v2.png" the last component is "menu.v2.png" and the stem "menu";
    // with the name "shop" the result is "menu__shop.png". Without a "." find gives npos and
    // substr keeps the whole component.
    stem = stem.substr(0, stem.find('.'));
    return stem + std::string(kSeparator) + std::string(name) + std::string(kPngSuffix);
}

void VZJHUpdateImageManager::updateSourceImages(const std::string& value) {
    const std::string url =
        SVZJHNetworkManager::gameServiceURL(base::format(kListPath, VZJHGokDataFormat::VZJHGetGameID(), value));
    SVZJHNetworkManager::getWithURL(
        url, base::Value(),
        [](const std::optional<base::Value>& reply) {
            if (!reply || base::describeKey(*reply, "code") != "200") return;
            const base::Value* data = base::find(*reply, "data");
            if (!data || !data->is_array()) return;
            for (const base::Value& entry : *data) {
                shareInstance().downLoadImageFromURL(entryText(entry, "resourcePath"),
                                                     entryText(entry, "resourceName"));
            }
        },
        // A list that could not be fetched leaves the stored images as they are.
        nullptr);
}

void VZJHUpdateImageManager::downLoadImageFromURL(const std::string& url, const std::string& name) {
    const std::optional<std::string> fileName = storedFileName(url, name);
    if (!fileName) {
        base::logf("VZJHUpdateImageManager: refused the image \"%@\" at \"%@\"", name, url);
        return;
    }
    const std::filesystem::path documents = base::AppData::documents();
    std::error_code error;
    // The stem is the only version mark: an image whose address keeps its stem is not fetched
    // again, even if its content has changed. symlink_status does not follow links, so a dangling
    // link also counts as present.
    if (std::filesystem::exists(std::filesystem::symlink_status(documents / *fileName, error))) return;
    // Earlier versions go first, so a failed download falls back on the built-in
    // image rather than an old replacement.
    removeOldVersions(documents, name);
    const std::shared_ptr<const ui::Image> image = getImageFromURL(url);
    if (!image) return;
    saveImage(*image, fileName->substr(0, fileName->size() - kPngSuffix.size()), "png", documents);
}

void VZJHUpdateImageManager::removeOldVersions(const std::filesystem::path& documents, const std::string& name) {
    for (const std::string& entry : base::Files::listFolder(documents)) {
        if (!isVersionOf(entry, name)) continue;
        const std::filesystem::path path = documents / entry;
        std::error_code error;
        // Links and folders with a matching name stay: the status is that of the entry itself, not
        // of a link's target.
        if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error))) continue;
        if (!std::filesystem::remove(path, error)) {
            base::logf("VZJHUpdateImageManager: cannot remove %@: %@", entry, error.message());
        }
    }
}

std::shared_ptr<const ui::Image> VZJHUpdateImageManager::getImageFromURL(const std::string& url) {
    net::Request request;
    request.url = url;
    const net::Response response = net::UrlLoader::shared().fetchSync(request);
    if (!response.ok()) return nullptr;
    return ui::Image::fromBytes(response.body);
}

void VZJHUpdateImageManager::saveImage(const ui::Image& image, const std::string& fileName, const std::string& type,
                                       const std::filesystem::path& directory) {
    // Covers the whole file name, stem included, whereas storedFileName checks the name part
    // alone.
    if (!isPlainFileName(fileName)) return;
    const std::string lower = base::toLowerAscii(type);
    std::string data;
    std::string extension;
    if (lower == "png") {
        data = image.pngData();
        extension = "png";
    } else if (lower == "jpg" || lower == "jpeg") {
        data = image.jpegData(1.0);
        extension = "jpg";
    } else {
        base::log("文件后缀不认识");
        return;
    }
    // An empty file would count as present in downLoadImageFromURL and block later downloads of
    // the image; the atomic write below keeps a half-written file from doing the same.
    if (data.empty()) return;
    base::Files::writeAtomically(directory / (fileName + "." + extension), data);
}
