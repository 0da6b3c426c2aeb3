#pragma once
// Application keys, hosts and links from the settings. They are handed to the services that need them and are
// never written to a log or a file: a Secret has no text form, so formatting one does not compile.

#include <string>
#include <utility>

namespace outside {

class Secret {
 public:
  Secret() = default;
  explicit Secret(std::string value) : value_(std::move(value)) {}

  /// The value, for the service call that needs it; never for a message.
  const std::string& reveal() const { return value_; }
  bool empty() const { return value_.empty(); }

 private:
  std::string value_;
};

}  // namespace outside
