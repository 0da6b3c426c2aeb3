/*
 * Builds timelines from content by handing each file's text to TimelineAsset::Parse, and checks
 * the directors that templates carry. One library over the game's content is made on the first
 * call to Game and shared by later calls. The check works on templates instead of files: it
 * gathers what each director's CheckBindings reports and adds the template's name.
 */
#include "engine/timeline/library.h"

#include <algorithm>

#include "engine/assets/content.h"
#include "engine/base/log.h"
#include "engine/base/nearest.h"
#include "engine/templates/library.h"
#include "engine/timeline/director.h"

namespace engine {

TimelineLibrary::TimelineLibrary(const Content& content)
    : ContentLibrary(
          content, "timelines", "timeline",
          [](const std::string& name, const std::string& file, std::string_view text,
             std::vector<std::string>& errors) { return TimelineAsset::Parse(text, file, name, errors); }) {}

TimelineLibrary& TimelineLibrary::Game() {
  static TimelineLibrary library(Content::Game());
  return library;
}

void CheckDirectors(TemplateLibrary& templates, std::vector<std::string>& errors) {
  for (const std::string& name : templates.Names()) {
    Object* root = templates.Get(name);
    if (!root) continue;
    std::vector<std::string> found;
    for (const PlayableDirector* director : root->GetComponentsInChildren<PlayableDirector>(true))
      director->CheckBindings(found);
    for (const std::string& e : found) {
      // The comparison below uses the bare message plus " (in", since the full lines for templates
      // a and b differ only after that.
      const std::string line = e + " (in template " + name + ")";
      // A director that templates share is reported once, in the first template that has it.
      const bool seen = std::any_of(errors.begin(), errors.end(),
                                    [&e](const std::string& known) { return known.starts_with(e + " (in"); });
      if (!seen) errors.push_back(line);
    }
  }
}

}  // namespace engine
