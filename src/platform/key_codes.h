#pragma once
#include <cstdint>

namespace pd {

// Windows virtual-key codes: the numbers every layer above the platform speaks (they are
// stored in the settings file).
enum : uint8_t {
  vkLButton = 1, vkBack = 8, vkTab = 9, vkReturn = 13, vkShift = 16, vkControl = 17, vkMenu = 18,
  vkPause = 19, vkCapital = 20, vkEscape = 27, vkSpace = 32, vkPrior = 33, vkNext = 34, vkEnd = 35,
  vkHome = 36, vkLeft = 37, vkUp = 38, vkRight = 39, vkDown = 40, vkInsert = 45, vkDelete = 46,
  vkF1 = 112, vkF12 = 123, vkNumpad0 = 96, vkMultiply = 106, vkAdd = 107, vkSubtract = 109,
  vkDecimal = 110, vkDivide = 111, vkOem1 = 186, vkOemPlus = 187, vkOemComma = 188,
  vkOemMinus = 189, vkOemPeriod = 190, vkOem2 = 191, vkOem3 = 192, vkOem4 = 219, vkOem5 = 220,
  vkOem6 = 221, vkOem7 = 222
};

// Mouse buttons as the GUI numbers them, and the shift bits delivered with mouse events.
enum TMouseButton : uint8_t { mbLeft = 0, mbRight = 1, mbMiddle = 2, mbNone = 3 };
enum : uint8_t {
  ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64
};

}  // namespace pd
