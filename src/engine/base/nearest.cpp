#include "engine/base/nearest.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
size_t Distance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t up = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}
}  // namespace

std::string Nearest(std::string_view word, const std::vector<std::string>& candidates) {
  std::string best;
  size_t bestDistance = std::max<size_t>(3, word.size() / 2) + 1;
  for (const std::string& c : candidates) {
    const size_t d = Distance(word, c);
    if (d < bestDistance || (d == bestDistance && !best.empty() && c < best)) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

std::string DidYouMean(std::string_view word, const std::vector<std::string>& candidates) {
  const std::string n = Nearest(word, candidates);
  return n.empty() ? std::string() : " (did you mean " + n + "?)";
}

}  // namespace engine
