#pragma once
// The game's pictures on the web, where there are no worker threads: each
// frame after the first paints one more ahead while the player looks at
// the menu, so the board finds its pictures ready; one asked for sooner is
// painted at once. Each is painted once.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scenes/art/art.h"

namespace zarnok {

class WebPictures {
public:
    explicit WebPictures(std::vector<std::string> names);

    /// Paints the next picture nobody has asked for yet; false when all are done.
    bool paintOneAhead();
    /// The picture of this name, handed over and forgotten here.
    std::optional<art::Picture> take(const std::string& name);

private:
    std::vector<std::string> order_;
    size_t next_ = 0;
    std::map<std::string, std::optional<art::Picture>> painted_;
    std::map<std::string, bool> taken_;
};

}  // namespace zarnok
