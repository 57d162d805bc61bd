/*
 * Paints pictures one per call on the calling thread, with taken_ and painted_ keeping
 * paintOneAhead() from repeating work.
 */
#include "app/web_pictures.h"

#include <utility>

namespace zarnok {

WebPictures::WebPictures(std::vector<std::string> names) : order_(std::move(names)) {}

bool WebPictures::paintOneAhead() {
    while (next_ < order_.size()) {
        const std::string& name = order_[next_++];
        if (taken_.count(name) || painted_.count(name)) continue;
        painted_[name] = art::picture(name);
        return true;
    }
    return false;
}

std::optional<art::Picture> WebPictures::take(const std::string& name) {
    // Marked even when the picture is painted here, so paintOneAhead() passes over the name later;
    // a second take() paints it afresh.
    taken_[name] = true;
    auto it = painted_.find(name);
    if (it == painted_.end()) return art::picture(name);
    std::optional<art::Picture> p = std::move(it->second);
    painted_.erase(it);
    return p;
}

}  // namespace zarnok
