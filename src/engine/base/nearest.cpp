/*
 * Scores each candidate against a word by edit distance and keeps the lowest score under a limit
 * that grows with the word. The suggestion text is built from that pick.
 */
#include "engine/base/nearest.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
// Edit distance where swapping two neighbouring letters counts as one edit, the commonest slip.
size_t Distance(std::string_view a, std::string_view b) {
  auto same = [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  };
  const size_t w = b.size() + 1;
  // Cell i * w + j holds the distance between the first i letters of a and the first j of b.
  std::vector<size_t> d((a.size() + 1) * w);
  for (size_t i = 0; i <= a.size(); ++i) d[i * w] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t cost = same(a[i - 1], b[j - 1]) ? 0 : 1;
      size_t best = std::min({d[(i - 1) * w + j] + 1, d[i * w + j - 1] + 1, d[(i - 1) * w + j - 1] + cost});
      if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1])) {
        best = std::min(best, d[(i - 2) * w + j - 2] + 1);
      }
      d[i * w + j] = best;
    }
  }
  return d[a.size() * w + b.size()];
}
}  // namespace

std::string Nearest(std::string_view word, const std::vector<std::string>& candidates) {
  std::string best;
  // One past the largest accepted distance: 4 letters give max(3, 2) + 1 = 4, so 3 edits pass; 10
  // letters allow 5.
  size_t bestDistance = std::max<size_t>(3, word.size() / 2) + 1;
  for (const std::string& c : candidates) {
    const size_t d = Distance(word, c);
    // Ties go to the name that sorts first, whatever the candidates' order.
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
