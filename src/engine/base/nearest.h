#pragma once
// The nearest known name to a misspelt one, for content errors ("did you mean ...").

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The candidate closest by edit distance (ignoring case), or "" when none is reasonably close.
std::string Nearest(std::string_view word, const std::vector<std::string>& candidates);
/// " (did you mean X?)" or "".
std::string DidYouMean(std::string_view word, const std::vector<std::string>& candidates);

}  // namespace engine
