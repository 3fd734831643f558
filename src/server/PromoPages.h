#pragma once
// The pages of the server's in-game promos: the promo's image ("/promo/ID.png") and the page the game opens when
// the player takes the promo ("/promo/ID.html").
#include <optional>
#include <string>

namespace zq::server {

struct Page {
    std::string contentType;
    std::string body;
};

// The page at a path, or nothing for any other path.
std::optional<Page> promoPage(const std::string& path);

} // namespace zq::server
