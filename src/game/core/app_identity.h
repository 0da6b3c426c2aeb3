#pragma once
// The application's identifier: the store knows the game by it, and the key that enciphers the downloadable
// bundles is made from it (the packer and the game read it here, so that they always agree).

#include <string_view>

namespace game {

inline constexpr std::string_view kApplicationId = "com.varnel.tidewalker";
/// The maker's page on its social network, opened from the pause panel.
inline constexpr std::string_view kMakerSocialPage = "https://varnel.example/community";

}  // namespace game
