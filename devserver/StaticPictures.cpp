/*
 * Answers picture requests by id and puts a server's address before the picture paths inside
 * replies. The constructor registers one handler per path, and both pass the rest of the request's
 * path to picture(), which checks the name, looks in the shared map and draws on a miss.
 * withAddresses() works on its own copy of a reply and needs no lock.
 */
#include "devserver/StaticPictures.h"

#include <optional>

#include "platform/base/Text.h"

namespace {

constexpr size_t kMaxIdDigits = 9;
constexpr char kPictureSuffix[] = ".png";

// The id of "<digits>.png"; none for any other name.
std::optional<uint64_t> pictureId(std::string_view name) {
    if (!base::hasSuffix(name, kPictureSuffix)) return std::nullopt;
    const std::string_view digits = name.substr(0, name.size() - (std::size(kPictureSuffix) - 1));
    // The digit limit also keeps id far from overflow. Leading zeros pass, so "007.png" names
    // picture 7.
    if (digits.empty() || digits.size() > kMaxIdDigits) return std::nullopt;
    uint64_t id = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        id = id * 10 + static_cast<uint64_t>(c - '0');
    }
    return id;
}

bool isStaticPath(const std::string& text) {
    return base::hasPrefix(text, StaticPictures::kItemsPath) || base::hasPrefix(text, StaticPictures::kGamesPath);
}

// Goes through arrays and objects at any depth and changes texts in place; object keys stay as
// they are.
void addAddresses(base::Value& value, const std::string& baseUrl) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (isStaticPath(text)) value = baseUrl + text;
    } else if (value.is_structured()) {
        for (base::Value& element : value) addAddresses(element, baseUrl);
    }
}

}  // namespace

StaticPictures::StaticPictures(ApiServer& server) {
    for (const auto& [path, kind] : {std::pair{kItemsPath, SamplePicture::Kind::Item},
                                     std::pair{kGamesPath, SamplePicture::Kind::Game}}) {
        const std::string prefix = path;
        server.setPageEndpoint(prefix, [this, prefix, kind = kind](const ApiServer::Recorded& request) {
            return picture(kind, std::string_view(request.path).substr(prefix.size()));
        });
    }
}

base::Value StaticPictures::withAddresses(base::Value reply, const std::string& baseUrl) {
    addAddresses(reply, baseUrl);
    return reply;
}

ApiServer::Page StaticPictures::picture(SamplePicture::Kind kind, std::string_view name) {
    const std::optional<uint64_t> id = pictureId(name);
    if (!id) return {404, "text/plain; charset=utf-8", "not found\n"};
    // Held while drawing too, so a second request for the same new picture waits and then finds it
    // kept.
    std::lock_guard lock(mutex_);
    const Key key{kind, *id};
    if (auto found = kept_.find(key); found != kept_.end()) return {200, "image/png", found->second};
    std::string png = SamplePicture::png(kind, *id);
    // Nothing is evicted: once the map is full, a picture not in it is drawn at each request.
    if (kept_.size() < kKeptPictures) kept_.emplace(key, png);
    return {200, "image/png", std::move(png)};
}
