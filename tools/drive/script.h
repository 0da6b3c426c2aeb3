#pragma once
// A drive script: one command a line, `#` starts a comment, text with blanks is quoted.

#include <string>
#include <vector>

namespace drive {

struct Command {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
  std::string text;  ///< The line as written, for messages.
};

/// Reads and checks a whole script. False with `error` set to "line N: what" for a bad script.
bool ParseScript(const std::string& source, std::vector<Command>& out, std::string& error);

}  // namespace drive
