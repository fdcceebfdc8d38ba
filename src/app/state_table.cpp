/*
 * Maps each screen state number to its member routines and runs them. UpdateState, EnterState and
 * LeaveState each look the number up in their own table and call the routine found there on this
 * object. A number at or past ScreenStateCount, or a null entry, makes the call do nothing.
 * GuiEnter records the new state before showing its screen. ButtonAction plays the click sound,
 * runs the current state's leave routine and then the target's enter routine, in that order.
 */
#include "app/main_window.h"

namespace pd {

// Each table is indexed by state number; a state without a routine does nothing for that call.
// States 2, 10, 15 and 20 have no routines; 27, 28 and 30 have no leave routine.
const std::array<TForm1::TRoutine, ScreenStateCount> TForm1::UpdateTable = {
    &TForm1::Update0,  &TForm1::Update1,  nullptr,           &TForm1::Update3,  &TForm1::Update4,
    &TForm1::Update5,  &TForm1::Update6,  &TForm1::Update7,  &TForm1::Update8,  &TForm1::Update9,
    nullptr,           &TForm1::Update11, &TForm1::Update12, &TForm1::Update13, &TForm1::Update14,
    nullptr,           &TForm1::Update16, &TForm1::Update17, &TForm1::Update18, &TForm1::Update19,
    nullptr,           &TForm1::Update21, &TForm1::Update22, &TForm1::Update23, &TForm1::Update24,
    &TForm1::Update25, &TForm1::Update26, &TForm1::Update27, &TForm1::Update28, &TForm1::Update29,
    &TForm1::Update30, &TForm1::Update31, &TForm1::Update32};

const std::array<TForm1::TRoutine, ScreenStateCount> TForm1::EnterTable = {
    &TForm1::Enter0,  &TForm1::Enter1,  nullptr,          &TForm1::Enter3,  &TForm1::Enter4,
    &TForm1::Enter5,  &TForm1::Enter6,  &TForm1::Enter7,  &TForm1::Enter8,  &TForm1::Enter9,
    nullptr,          &TForm1::Enter11, &TForm1::Enter12, &TForm1::Enter13, &TForm1::Enter14,
    nullptr,          &TForm1::Enter16, &TForm1::Enter17, &TForm1::Enter18, &TForm1::Enter19,
    nullptr,          &TForm1::Enter21, &TForm1::Enter22, &TForm1::Enter23, &TForm1::Enter24,
    &TForm1::Enter25, &TForm1::Enter26, &TForm1::Enter27, &TForm1::Enter28, &TForm1::Enter29,
    &TForm1::Enter30, &TForm1::Enter31, &TForm1::Enter32};

// For a state with a null entry here, LeaveState does nothing, so a ButtonAction from it goes
// straight from the click sound to the target's enter routine.
const std::array<TForm1::TRoutine, ScreenStateCount> TForm1::LeaveTable = {
    &TForm1::Leave0,  &TForm1::Leave1,  nullptr,          &TForm1::Leave3,  &TForm1::Leave4,
    &TForm1::Leave5,  &TForm1::Leave6,  &TForm1::Leave7,  &TForm1::Leave8,  &TForm1::Leave9,
    nullptr,          &TForm1::Leave11, &TForm1::Leave12, &TForm1::Leave13, &TForm1::Leave14,
    nullptr,          &TForm1::Leave16, &TForm1::Leave17, &TForm1::Leave18, &TForm1::Leave19,
    nullptr,          &TForm1::Leave21, &TForm1::Leave22, &TForm1::Leave23, &TForm1::Leave24,
    &TForm1::Leave25, &TForm1::Leave26, nullptr,          nullptr,          &TForm1::Leave29,
    nullptr,          &TForm1::Leave31, &TForm1::Leave32};

void TForm1::UpdateState(uint8_t n) {
  // UpdateState(2) finds a null entry and returns. UpdateState(200) fails the bound check before
  // any table is read, so no array is indexed past its end.
  if (n < ScreenStateCount && UpdateTable[n]) (this->*UpdateTable[n])();
}

void TForm1::EnterState(uint8_t n) {
  if (n < ScreenStateCount && EnterTable[n]) (this->*EnterTable[n])();
}

void TForm1::LeaveState(uint8_t n) {
  if (n < ScreenStateCount && LeaveTable[n]) (this->*LeaveTable[n])();
}

void TForm1::GuiEnter(uint8_t n, std::string_view screen) {
  // The number is stored before ShowScreen, so the screen comes up with Game.ScreenState already
  // naming its state.
  Game.ScreenState = n;
  ShowScreen(screen);
}

// A button's action: the click sound, then leave this state and enter the target.
void TForm1::ButtonAction(uint8_t target) {
  PlaySound("check");
  // The leave routine runs for the state still recorded in Game.ScreenState, and the target's
  // enter routine is what records the new one; with the two calls swapped, the target would be
  // left instead.
  LeaveState(Game.ScreenState);
  EnterState(target);
}

}  // namespace pd
