#pragma once
// The assets of one kind in a folder of content, one a file: "rigs/hero.yaml" is the rig "hero". Each is
// read on first request and kept until the library goes (the game's libraries: until the process ends), so
// that handles to them never dangle. A library of a kind says only how to read one file; finding, naming
// what is missing or faulty, and checking them all are the same for every kind.

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/content.h"
#include "engine/base/log.h"
#include "engine/base/nearest.h"

namespace engine {

template <class T>
class ContentLibrary {
 public:
  /// Reads the asset `name` from the text of its `file`. Its faults ("file:line: message") go into
  /// `errors`; an asset read with any is dropped.
  using Reader = std::function<std::unique_ptr<T>(const std::string& name, const std::string& file,
                                                  std::string_view text, std::vector<std::string>& errors)>;

  /// Over the files `folder/NAME.yaml` of `content`; `kind` names the assets in messages ("tile set").
  ContentLibrary(const Content& content, std::string folder, std::string kind, Reader read)
      : content_(content), folder_(std::move(folder)), kind_(std::move(kind)), read_(std::move(read)) {}
  ContentLibrary(const ContentLibrary&) = delete;
  ContentLibrary& operator=(const ContentLibrary&) = delete;

  /// The asset of that name; null with `error` set, naming the nearest known name when there is no such
  /// file, else every fault of the file, one a line.
  const T* Find(std::string_view name, std::string& error) {
    const Entry& e = Load(name);
    if (e.asset) return e.asset.get();
    if (e.missing) {
      error =
          fmt::format("no {} {} (there is no {}){}", kind_, name, FileOf(name), DidYouMean(name, Names()));
    } else {
      error = fmt::format("{} {} is faulty: {}", kind_, name, fmt::join(e.errors, "\n"));
    }
    return nullptr;
  }
  /// Like Find, logging the error.
  Asset<T> Get(std::string_view name) {
    std::string error;
    const T* asset = Find(name, error);
    if (!asset) LogError("{}", error);
    return Asset<T>(asset);
  }
  /// Every name, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    const size_t prefix = folder_.size() + 1, suffix = 5;  // "folder/", ".yaml"
    for (const std::string& file : content_.List(folder_, ".yaml"))
      names.push_back(file.substr(prefix, file.size() - prefix - suffix));
    return names;
  }
  bool Has(std::string_view name) const { return content_.Read(FileOf(name)).has_value(); }
  /// Whether the asset is being read now: a reader that starts from another asset of the library learns so
  /// that the chain of bases came back round.
  bool Reading(std::string_view name) const {
    auto it = entries_.find(name);
    return it != entries_.end() && it->second.reading;
  }
  /// Reads every asset; each fault goes into `errors` once.
  bool CheckAll(std::vector<std::string>& errors) {
    const size_t before = errors.size();
    for (const std::string& name : Names()) {
      for (const std::string& e : Load(name).errors) {
        if (std::find(errors.begin(), errors.end(), e) == errors.end()) errors.push_back(e);
      }
    }
    return errors.size() == before;
  }
  const Content& content() const { return content_; }

 private:
  struct Entry {
    std::unique_ptr<T> asset;
    std::vector<std::string> errors;
    bool missing = false;
    bool reading = false;
  };

  std::string FileOf(std::string_view name) const { return fmt::format("{}/{}.yaml", folder_, name); }

  const Entry& Load(std::string_view name) {
    if (auto it = entries_.find(name); it != entries_.end()) return it->second;
    Entry& e = entries_[std::string(name)];  // entries of a map stay where they are as others join
    const std::string file = FileOf(name);
    const std::optional<std::string_view> text = content_.Read(file);
    if (!text) {
      e.missing = true;
      return e;
    }
    e.reading = true;
    std::unique_ptr<T> asset = read_(std::string(name), file, *text, e.errors);
    e.reading = false;
    if (!asset && e.errors.empty()) e.errors.push_back(file + ": cannot be read");
    if (e.errors.empty()) e.asset = std::move(asset);
    return e;
  }

  const Content& content_;
  std::string folder_, kind_;
  Reader read_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
