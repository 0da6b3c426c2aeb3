/*
 * Reads the language from the environment and lets it decide how coin amounts are grouped; the
 * rest are stateless helpers for transforms and time texts. Reset fills systemLanguage while the
 * program loads, and CoinToString reads it at each call, so a changed language shows in the next
 * text. FormatTime fills in the template that ToDescriptionString returns for the type.
 */
#include "game/core/util/game_utils.h"

#include <cctype>
#include <cstdlib>

#include "engine/base/static_state.h"

namespace game {

SystemLanguage GameUtils::systemLanguage;

void GameUtils::Reset() {
  const char* locale = nullptr;
  // The first variable that is set and not empty wins, in the POSIX order of precedence.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      locale = value;
      break;
    }
  }
  systemLanguage = LanguageOfLocale(locale ? locale : "");
}

STATIC_STATE(GameUtils);
// The initializer exists for its side effect: it runs Reset during static initialization.
[[maybe_unused]] static const bool g_gameUtilsInitial = (GameUtils::Reset(), true);

SystemLanguage GameUtils::LanguageOfLocale(std::string_view locale) {
  // The third character, if there is one, must not be a letter: "vi_VN" and "VI" match, "vie" does
  // not.
  if (locale.size() >= 2 && std::tolower(static_cast<unsigned char>(locale[0])) == 'v' &&
      std::tolower(static_cast<unsigned char>(locale[1])) == 'i' &&
      (locale.size() == 2 || !std::isalpha(static_cast<unsigned char>(locale[2])))) {
    return SystemLanguage::Vietnamese;
  }
  return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("en")
             ? SystemLanguage::English
             : SystemLanguage::Other;
}

std::string_view GameUtils::GetLanguageString(SystemLanguage language) {
  return language == SystemLanguage::Vietnamese ? "vi" : "en-US";
}

std::string GameUtils::CoinToString(int64_t coins) {
  const char separator = GetLanguageString(systemLanguage) == "vi" ? '.' : ',';
  // The magnitude as unsigned, so that the smallest number has one too.
  const uint64_t magnitude = coins < 0 ? 0 - static_cast<uint64_t>(coins) : static_cast<uint64_t>(coins);
  const std::string digits = std::to_string(magnitude);
  std::string out = coins < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in where the digits left are a multiple of three: in 12345 that is at i =
    // 2, with three left. The test on i keeps one from leading a number such as 123.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

engine::Transform* GameUtils::RecursiveFindChild(const engine::Transform& parent, std::string_view name) {
  for (int i = 0; i < parent.childCount(); ++i) {
    engine::Transform& child = parent.GetChild(i);
    if (child.object().name() == name) return &child;
    // The whole subtree of this child is searched before its next sibling is looked at.
    if (engine::Transform* found = RecursiveFindChild(child, name)) return found;
  }
  return nullptr;
}

glm::vec3 GameUtils::TransformPointOnly(const engine::Transform& transform, glm::vec3 point) {
  return point + transform.position();
}

glm::vec3 GameUtils::InverseTransformPointOnly(const engine::Transform& transform, glm::vec3 point) {
  return point - transform.position();
}

namespace {
/// Two digits at least, the sign before them.
std::string TwoDigits(int value) {
  // Widened before the negation, because the lowest int has no positive counterpart in 32 bits.
  std::string digits = std::to_string(value < 0 ? -static_cast<int64_t>(value) : value);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}
}  // namespace

std::string TimeExtension::FormatTime(FormatTimeType type, int seconds) {
  const int parts[] = {seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
  const int count = static_cast<int>(type);
  // Any other count would index outside parts in the loop below.
  if (count < 1 || count > 3) return "";
  // The format's {0} is the largest part it shows: hours for three parts, minutes for two, seconds for one.
  std::string out(ToDescriptionString(type));
  for (int i = 0; i < count; ++i) {
    const std::string field = "{" + std::to_string(i) + ":D2}";
    // For MinSec count is 2, so field 0 takes parts[1], the minutes, and field 1 takes parts[2],
    // the seconds.
    if (size_t at = out.find(field); at != std::string::npos)
      out.replace(at, field.size(), TwoDigits(parts[3 - count + i]));
  }
  return out;
}

std::string_view TimeExtension::ToDescriptionString(FormatTimeType type) {
  switch (type) {
    case FormatTimeType::Sec: return "{0:D2}";
    case FormatTimeType::MinSec: return "{0:D2}:{1:D2}";
    case FormatTimeType::HouMinSec: return "{0:D2}:{1:D2}:{2:D2}";
  }
  return "";
}

}  // namespace game
