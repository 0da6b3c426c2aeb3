#pragma once
// Content as a plain tree: what a YAML file says, with file and line for every node, and no YAML types.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class DataNode {
 public:
  enum class Kind { Null, Scalar, Sequence, Map };

  Kind kind = Kind::Null;
  std::string scalar;                                     ///< For scalars.
  std::vector<DataNode> items;                            ///< For sequences.
  std::vector<std::pair<std::string, DataNode>> entries;  ///< For maps, in the file's order.
  std::shared_ptr<const std::string> file;
  int line = 0;

  bool IsNull() const { return kind == Kind::Null; }
  bool IsScalar() const { return kind == Kind::Scalar; }
  bool IsSequence() const { return kind == Kind::Sequence; }
  bool IsMap() const { return kind == Kind::Map; }
  /// The entry under this key of a map, or null.
  const DataNode* Find(std::string_view key) const;
  /// "file:line" for messages.
  std::string Where() const;
};

/// Parses YAML text. On a syntax error returns false and sets `error` to "file:line: message".
bool ParseYaml(std::string_view text, const std::string& fileName, DataNode& out, std::string& error);
/// Parses a content file that is a map; false, with "file:line: message" added to `errors` (`notMap` when it
/// is something else: "a rig is a map of bones, ..."), when it is not.
bool ParseMap(std::string_view text, const std::string& fileName, std::string_view notMap, DataNode& out,
              std::vector<std::string>& errors);

}  // namespace engine
