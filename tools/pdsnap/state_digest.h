#pragma once
#include <cstdio>

namespace pd {
class TForm1;
}

namespace pdsnap {

// One line describing the world after a frame: state, the farmer (position, speed, phase,
// pose, health, invulnerability), score, lives, the random generator and a checksum of every
// sprite's class, position, image and frame. Replays compare these lines.
void WriteStateDigest(std::FILE* out, int frame, pd::TForm1& form);

}  // namespace pdsnap
