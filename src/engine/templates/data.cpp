/*
 * Turns YAML text into a DataNode tree that no longer depends on yaml-cpp. ParseMap calls
 * ParseYaml, which loads the text and has Convert copy the document recursively, giving each node
 * its line and one shared file name. YAML exceptions end in ParseYaml, where they become an error
 * text and a false result.
 */
#include "engine/templates/data.h"

#include <yaml-cpp/yaml.h>

#include <fmt/format.h>

namespace engine {

// Scans in file order, so the first of two equal keys is found. The pointer leads into entries and
// holds only until that list changes.
const DataNode* DataNode::Find(std::string_view key) const {
  for (const auto& [k, v] : entries) {
    if (k == key) return &v;
  }
  return nullptr;
}

std::string DataNode::Where() const { return fmt::format("{}:{}", file ? *file : "?", line); }

namespace {

void Convert(const YAML::Node& in, const std::shared_ptr<const std::string>& file, DataNode& out) {
  out.file = file;
  // yaml-cpp counts lines from 0, messages from 1.
  out.line = in.Mark().line + 1;
  switch (in.Type()) {
    case YAML::NodeType::Scalar:
      out.kind = DataNode::Kind::Scalar;
      out.scalar = in.Scalar();
      break;
    case YAML::NodeType::Sequence:
      out.kind = DataNode::Kind::Sequence;
      out.items.resize(in.size());
      for (size_t i = 0; i < in.size(); ++i) Convert(in[i], file, out.items[i]);
      break;
    case YAML::NodeType::Map:
      out.kind = DataNode::Kind::Map;
      for (const auto& kv : in) {
        out.entries.emplace_back(kv.first.Scalar(), DataNode{});
        Convert(kv.second, file, out.entries.back().second);
        // An empty value, as in "key:", takes the line of its key, so a message about it points
        // there.
        if (out.entries.back().second.IsNull()) out.entries.back().second.line = kv.first.Mark().line + 1;
      }
      break;
    default: out.kind = DataNode::Kind::Null; break;
  }
}

}  // namespace

bool ParseYaml(std::string_view text, const std::string& fileName, DataNode& out, std::string& error) {
  try {
    // One document a file: yaml-cpp reads what follows a closed flow map as another document, which would
    // drop those keys without a word.
    std::vector<YAML::Node> documents = YAML::LoadAll(std::string(text));
    if (documents.size() > 1) {
      error = fmt::format(
          "{}:{}: a file holds one map or list; this line starts another (a closing brace "
          "too early?)",
          fileName, documents[1].Mark().line + 1);
      return false;
    }
    // Empty text holds no document and gives a Null node with success; ParseMap then turns it
    // down.
    Convert(documents.empty() ? YAML::Node() : documents[0], std::make_shared<const std::string>(fileName),
            out);
    return true;
  } catch (const YAML::Exception& e) {
    error = fmt::format("{}:{}: {}", fileName, e.mark.line + 1, e.msg);
    return false;
  }
}

bool ParseMap(std::string_view text, const std::string& fileName, std::string_view notMap, DataNode& out,
              std::vector<std::string>& errors) {
  std::string error;
  if (!ParseYaml(text, fileName, out, error)) {
    errors.push_back(error);
    return false;
  }
  if (!out.IsMap()) {
    errors.push_back(fmt::format("{}:1: {}", fileName, notMap));
    return false;
  }
  return true;
}

}  // namespace engine
