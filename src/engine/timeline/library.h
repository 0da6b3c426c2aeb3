#pragma once
// The game's timelines, one for each file under content/timelines/ ("timelines/doors/open.yaml" is the
// timeline "doors/open"). Read on first use and kept until the process ends, so handles never dangle.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/timeline/timeline.h"

namespace engine {

class Content;
class TemplateLibrary;

class TimelineLibrary {
 public:
  explicit TimelineLibrary(const Content& content);
  ~TimelineLibrary();
  TimelineLibrary(const TimelineLibrary&) = delete;
  TimelineLibrary& operator=(const TimelineLibrary&) = delete;

  /// The library over Content::Game(); the resolver of Asset<TimelineAsset> fields in content.
  static TimelineLibrary& Game();

  /// The timeline of that name; null with `error` set (naming the nearest known one, or its first fault).
  const TimelineAsset* Find(std::string_view name, std::string& error);
  /// Like Find, logging the error.
  Asset<TimelineAsset> Get(std::string_view name);
  std::vector<std::string> Names() const;
  /// Reads every timeline; the errors, one line each ("file:line: message"), go into `errors`.
  bool CheckAll(std::vector<std::string>& errors);

 private:
  struct Entry {
    std::unique_ptr<TimelineAsset> asset;
    std::vector<std::string> errors;
  };
  const Entry& Load(std::string_view name);

  const Content& content_;
  std::map<std::string, Entry, std::less<>> entries_;
};

/// Checks the bindings of every director in every template (engine/timeline/director.h); the errors go
/// into `errors`, each once. For templates that all build (CheckAll found nothing).
void CheckDirectors(TemplateLibrary& templates, std::vector<std::string>& errors);

}  // namespace engine
