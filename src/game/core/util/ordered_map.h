#pragma once
// A small map from text that keeps its entries in the order they were added: saved maps are written in that
// order and read back in it. Lookups are linear; the game's maps hold a handful of entries.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

template <class V>
class OrderedMap {
 public:
  using Entry = std::pair<std::string, V>;

  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  const V* Find(std::string_view key) const {
    for (const Entry& e : entries_) {
      if (e.first == key) return &e.second;
    }
    return nullptr;
  }
  V* Find(std::string_view key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
  /// The value under the key, or `fallback` when absent.
  V Get(std::string_view key, V fallback = V()) const {
    const V* v = Find(key);
    return v ? *v : fallback;
  }
  /// Replaces the value of an entry, or adds one at the end.
  void Set(std::string_view key, V value) {
    if (V* v = Find(key)) {
      *v = std::move(value);
    } else {
      entries_.emplace_back(std::string(key), std::move(value));
    }
  }
  /// The value under the key, added at the end with V() when absent.
  V& operator[](std::string_view key) {
    if (V* v = Find(key)) return *v;
    entries_.emplace_back(std::string(key), V());
    return entries_.back().second;
  }
  bool Erase(std::string_view key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->first == key) {
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }
  void Clear() { entries_.clear(); }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }

  friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

 private:
  std::vector<Entry> entries_;
};

/// Text to whole number: the saved maps of the game state.
using TextIntMap = OrderedMap<int>;

}  // namespace game
