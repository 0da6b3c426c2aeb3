#pragma once
// The game's timelines, one for each file under content/timelines/ ("timelines/doors/open.yaml" is the
// timeline "doors/open"). Read on first use and kept until the process ends, so handles never dangle.

#include <string>
#include <vector>

#include "engine/assets/content_library.h"
#include "engine/timeline/timeline.h"

namespace engine {

class Content;
class TemplateLibrary;

class TimelineLibrary : public ContentLibrary<TimelineAsset> {
 public:
  explicit TimelineLibrary(const Content& content);

  /// The library over Content::Game(); the resolver of Asset<TimelineAsset> fields in content.
  static TimelineLibrary& Game();
};

/// Checks the bindings of every director in every template (engine/timeline/director.h); the errors go
/// into `errors`, each once. For templates that all build (CheckAll found nothing).
void CheckDirectors(TemplateLibrary& templates, std::vector<std::string>& errors);

}  // namespace engine
