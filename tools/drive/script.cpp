/*
 * Turns a script's text into checked commands, line by line: each line is split into words, the
 * first word is looked up among the known verbs, and the rest are checked for count and then for
 * form. The first bad line ends the reading with its number in the message, so a script is refused
 * before any of it runs. Whether queries and objects exist is left to others.
 */
#include "script.h"

#include <charconv>
#include <map>

#include <fmt/format.h>

#include "engine/input/input.h"

namespace drive {

namespace {

// Each verb with its fewest and most arguments.
const std::map<std::string, std::pair<size_t, size_t>> kVerbs = {
    {"wait", {1, 1}},  {"down", {1, 1}},   {"up", {1, 1}},         {"press", {1, 1}},
    {"click", {1, 1}}, {"type", {1, 1}},   {"background", {0, 0}}, {"foreground", {0, 0}},
    {"print", {1, 1}}, {"expect", {3, 3}}, {"until", {3, 4}},      {"allow", {1, 1}},
    {"shot", {1, 1}},  {"tree", {0, 0}},   {"store", {2, 2}},      {"restart", {0, 0}},
    {"level", {1, 1}}, {"place", {2, 2}},  {"spawn", {3, 3}},      {"hit", {2, 2}},
    {"fight", {1, 2}},
};

// The whole text must be used up: "1.5" passes, but "1.5s" stops at the "s" and fails, as do an
// empty text and a leading "+".
bool IsNumber(const std::string& s) {
  float f = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), f);
  return ec == std::errc() && ptr == s.data() + s.size();
}

bool IsOp(const std::string& s) {
  return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

// Quotes and `#` count only where a word starts, so a#b stays one word. The line `click "my
// button" # go` gives the two words click and my button, and "" gives an empty word.
bool Split(const std::string& line, std::vector<std::string>& words, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') {
        // A backslash in quotes takes the next character as it is, so \" puts a quote into the
        // word.
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        word += line[i++];
      }
      if (i >= line.size()) {
        error = "a quote is not closed";
        return false;
      }
      ++i;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    }
    words.push_back(word);
  }
  return true;
}

}  // namespace

bool ParseScript(const std::string& source, std::vector<Command>& out, std::string& error) {
  int number = 0;
  size_t start = 0;
  while (start <= source.size()) {
    size_t end = source.find('\n', start);
    if (end == std::string::npos) end = source.size();
    std::string line = source.substr(start, end - start);
    // Drops the carriage return of a Windows line end, which would otherwise stick to the last
    // word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    start = end + 1;
    ++number;
    std::vector<std::string> words;
    std::string why;
    if (!Split(line, words, why)) {
      error = fmt::format("line {}: {}", number, why);
      return false;
    }
    if (words.empty()) {
      if (end == source.size()) break;
      continue;
    }
    Command c{number, words[0], {words.begin() + 1, words.end()}, line};
    auto it = kVerbs.find(c.verb);
    if (it == kVerbs.end()) {
      error = fmt::format("line {}: unknown command {}", number, c.verb);
      return false;
    }
    if (c.args.size() < it->second.first || c.args.size() > it->second.second) {
      error = fmt::format("line {}: {} takes {} argument{}", number, c.verb, it->second.first,
                          it->second.first == 1 ? "" : "s");
      return false;
    }
    // Needs the count check above: the tests below index the arguments that each verb must have,
    // and test the size only for optional ones.
    const auto& a = c.args;
    bool ok = true;
    if (c.verb == "wait") ok = IsNumber(a[0]);
    if (c.verb == "down" || c.verb == "up" || c.verb == "press")
      ok = engine::KeyFromName(a[0]) != engine::Key::Unknown;
    if (c.verb == "expect" || c.verb == "until") ok = IsOp(a[1]) && (a.size() < 4 || IsNumber(a[3]));
    if (c.verb == "place") ok = IsNumber(a[0]) && IsNumber(a[1]);
    if (c.verb == "spawn") ok = IsNumber(a[1]) && IsNumber(a[2]);
    if (c.verb == "hit") ok = IsNumber(a[1]);
    if (c.verb == "fight") ok = a.size() < 2 || IsNumber(a[1]);
    if (c.verb == "shot") ok = a[0].ends_with(".png");
    if (!ok) {
      error = fmt::format("line {}: bad arguments for {}: {}", number, c.verb, line);
      return false;
    }
    // Commands read before a bad line stay in `out`, so it is of use only when the result is true.
    out.push_back(std::move(c));
    if (end == source.size()) break;
  }
  return true;
}

}  // namespace drive
