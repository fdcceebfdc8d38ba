#pragma once
#include <cstdint>

namespace pd {

// The gamepad buttons the game listens to, whatever the controller: the d-pad (the left
// stick pushed past its dead zone counts as the d-pad), the four face buttons by their Xbox
// names (A bottom, B right, X left, Y top) and Start and Back.
enum class TPadButton : uint8_t { Up, Down, Left, Right, A, B, X, Y, Start, Back };
constexpr int PadButtonCount = 10;

}  // namespace pd
