#pragma once
#include <stdexcept>
#include <string>

namespace pd {

// The common error of drawing and of the game's own checks: a frame that raises it ends the
// program through the fatal-error path; anything else passes on.
class TGameError : public std::runtime_error {
 public:
  explicit TGameError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace pd
