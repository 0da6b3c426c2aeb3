#include "engine/timeline/library.h"

#include <algorithm>

#include "engine/assets/content.h"
#include "engine/base/log.h"
#include "engine/base/nearest.h"
#include "engine/templates/library.h"
#include "engine/timeline/director.h"

namespace engine {

namespace {

// "timelines/doors/open.yaml" -> "doors/open".
std::string NameOf(const std::string& file) { return file.substr(10, file.size() - 15); }

}  // namespace

TimelineLibrary::TimelineLibrary(const Content& content) : content_(content) {}

TimelineLibrary::~TimelineLibrary() = default;

TimelineLibrary& TimelineLibrary::Game() {
  static TimelineLibrary library(Content::Game());
  return library;
}

std::vector<std::string> TimelineLibrary::Names() const {
  std::vector<std::string> names;
  for (const std::string& file : content_.List("timelines", ".yaml")) names.push_back(NameOf(file));
  return names;
}

const TimelineLibrary::Entry& TimelineLibrary::Load(std::string_view name) {
  if (auto it = entries_.find(name); it != entries_.end()) return it->second;
  Entry& e = entries_[std::string(name)];
  const std::string file = fmt::format("timelines/{}.yaml", name);
  const std::optional<std::string_view> text = content_.Read(file);
  if (!text) {
    e.errors.push_back(
        fmt::format("no timeline {} (there is no {}){}", name, file, DidYouMean(name, Names())));
    return e;
  }
  e.asset = TimelineAsset::Parse(*text, file, std::string(name), e.errors);
  return e;
}

const TimelineAsset* TimelineLibrary::Find(std::string_view name, std::string& error) {
  const Entry& e = Load(name);
  if (!e.asset) {
    const std::string& first = e.errors.empty() ? std::string("faulty") : e.errors.front();
    error = e.errors.size() == 1 && first.starts_with("no timeline")
                ? first
                : fmt::format("timeline {} is faulty: {}", name, first);
  }
  return e.asset.get();
}

Asset<TimelineAsset> TimelineLibrary::Get(std::string_view name) {
  std::string error;
  const TimelineAsset* asset = Find(name, error);
  if (!asset) LogError("{}", error);
  return Asset<TimelineAsset>(asset);
}

bool TimelineLibrary::CheckAll(std::vector<std::string>& errors) {
  bool ok = true;
  for (const std::string& name : Names()) {
    const Entry& e = Load(name);
    if (e.asset) continue;
    ok = false;
    errors.insert(errors.end(), e.errors.begin(), e.errors.end());
  }
  return ok;
}

void CheckDirectors(TemplateLibrary& templates, std::vector<std::string>& errors) {
  for (const std::string& name : templates.Names()) {
    Object* root = templates.Get(name);
    if (!root) continue;
    std::vector<std::string> found;
    for (const PlayableDirector* director : root->GetComponentsInChildren<PlayableDirector>(true))
      director->CheckBindings(found);
    for (const std::string& e : found) {
      const std::string line = e + " (in template " + name + ")";
      // A director that templates share is reported once, in the first template that has it.
      const bool seen = std::any_of(errors.begin(), errors.end(),
                                    [&e](const std::string& known) { return known.starts_with(e + " (in"); });
      if (!seen) errors.push_back(line);
    }
  }
}

}  // namespace engine
