#pragma once
#include <string>
#include <vector>

namespace pd {

// Everything the game asks for by name, gathered from the tables of the code that asks: what
// a game folder must hold. The level maps name more pictures (TGameLevel::ImageNames), and
// the levels themselves are found by number until one is missing.
struct TContentList {
  std::vector<std::string> Images;     // picture records, in any archive
  std::vector<std::string> Fonts;      // font records
  std::vector<std::string> Particles;  // particle effect records (".pss")
  std::vector<std::string> Files;      // game paths of the sounds and songs
};

TContentList RequiredContent();

}  // namespace pd
