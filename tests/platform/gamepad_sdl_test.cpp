// The window's gamepads through SDL's own virtual controller: plugged in and pulled out while
// the loop runs, its buttons and left stick reaching the game as pad buttons.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl_host.h"
#include "platform/sdl_virtual_pad.h"

namespace pd {
namespace {

struct TPadEvent {
  TPadButton Button;
  bool Down;
  bool operator==(const TPadEvent& o) const { return Button == o.Button && Down == o.Down; }
};

// Hears only the pad.
class TPadListener : public TWindowEvents {
 public:
  std::vector<TPadEvent> Heard;
  void OnPadButton(TPadButton button, bool down) override { Heard.push_back({button, down}); }
  void OnKeyDown(uint8_t, uint8_t) override {}
  void OnKeyUp(uint8_t, uint8_t) override {}
  void OnKeyPress(char) override {}
  void OnMouseDown(TMouseButton, uint8_t, int, int) override {}
  void OnMouseUp(TMouseButton, uint8_t, int, int) override {}
  void OnMouseMove(uint8_t, int, int) override {}
  void OnClick() override {}
  void OnDblClick() override {}
  bool OnCloseQuery() override { return true; }
  void OnClosing() override {}
  void OnEndRequested() override {}
  void OnActivated(bool) override {}
  void OnHidden() override {}
  bool FrameClockEnabled() const override { return false; }
  int FrameClockMaxFps() const override { return 0; }
  void OnFrameTick() override {}
  bool IntervalTimerEnabled() const override { return false; }
  void OnIntervalTick() override {}
};

class GamepadSdlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Host.PadInBackground = true;  // the dummy driver's window never has the focus
    ASSERT_TRUE(Host.Open()) << Host.Error;
    Host.DispatchEvents(Listener);
    Before = Host.Gamepads().Count();  // controllers this machine really has
    std::string error;
    ASSERT_TRUE(Pad.Attach(error)) << error;
    Listener.Heard.clear();
    Host.DispatchEvents(Listener);
    ASSERT_EQ(Host.Gamepads().Count(), Before + 1) << "the plugged-in pad was not picked up";
  }
  // What the game hears after the pad's state is set.
  std::vector<TPadEvent> Step() {
    Listener.Heard.clear();
    Host.DispatchEvents(Listener);
    return Listener.Heard;
  }

  TSdlHost Host;
  TPadListener Listener;
  TSdlVirtualPad Pad;
  int Before = 0;
};

using E = std::vector<TPadEvent>;
constexpr bool Dn = true, Up = false;

TEST_F(GamepadSdlTest, PulledOutItLetsGoOfWhatItHeld) {
  Pad.SetButton(TPadButton::A, true);
  Pad.SetStick(32767, 0);
  EXPECT_EQ(Step(), (E{{TPadButton::Right, Dn}, {TPadButton::A, Dn}}));
  Pad.Detach();
  EXPECT_EQ(Step(), (E{{TPadButton::Right, Up}, {TPadButton::A, Up}}));
  EXPECT_EQ(Host.Gamepads().Count(), Before);
  EXPECT_EQ(Host.Gamepads().Held(), 0);
  // Plugged in again, it works again without a restart.
  std::string error;
  ASSERT_TRUE(Pad.Attach(error)) << error;
  Step();
  EXPECT_EQ(Host.Gamepads().Count(), Before + 1);
  Pad.SetButton(TPadButton::Start, true);
  EXPECT_EQ(Step(), (E{{TPadButton::Start, Dn}}));
}

TEST_F(GamepadSdlTest, EveryButtonTheGameUsesArrivesAsItself) {
  const TPadButton all[] = {TPadButton::Up, TPadButton::Down, TPadButton::Left, TPadButton::Right,
                            TPadButton::A,  TPadButton::B,    TPadButton::X,    TPadButton::Y,
                            TPadButton::Start, TPadButton::Back};
  for (TPadButton b : all) {
    Pad.SetButton(b, true);
    EXPECT_EQ(Step(), (E{{b, Dn}})) << int(b);
    Pad.SetButton(b, false);
    EXPECT_EQ(Step(), (E{{b, Up}})) << int(b);
  }
}

TEST_F(GamepadSdlTest, TheLeftStickIsTheDpadBeyondItsDeadZone) {
  struct Case {
    int X, Y;
    E Heard;
  };
  const int in = TSdlGamepads::PressAt, out = TSdlGamepads::ReleaseBelow;
  const Case steps[] = {
      {out - 1, 0, {}},                                                   // resting a little off centre
      {in, 0, {{TPadButton::Right, Dn}}},                                 // pushed right
      {out, 0, {}},                                                       // eased back, not yet let go
      {out - 1, 0, {{TPadButton::Right, Up}}},                            // back within the dead zone
      {-32768, 0, {{TPadButton::Left, Dn}}},                              // hard left
      {32767, 0, {{TPadButton::Left, Up}, {TPadButton::Right, Dn}}},      // straight across
      {0, -32768, {{TPadButton::Right, Up}, {TPadButton::Up, Dn}}},       // up
      {0, 32767, {{TPadButton::Up, Up}, {TPadButton::Down, Dn}}},         // down
      {0, 0, {{TPadButton::Down, Up}}},
  };
  for (const Case& c : steps) {
    Pad.SetStick(c.X, c.Y);
    EXPECT_EQ(Step(), c.Heard) << c.X << "," << c.Y;
  }
  // The stick and the d-pad holding one direction: it is let go when both are.
  Pad.SetStick(-32768, 0);
  Pad.SetButton(TPadButton::Left, true);
  EXPECT_EQ(Step(), (E{{TPadButton::Left, Dn}}));
  Pad.SetButton(TPadButton::Left, false);
  EXPECT_EQ(Step(), E{});
  Pad.SetStick(0, 0);
  EXPECT_EQ(Step(), (E{{TPadButton::Left, Up}}));
}

// SDL lets go of a vanishing controller's buttons before it reports it gone; when those
// releases are lost (or a controller goes while its events are still queued) the pad still lets
// go of what it held.
TEST(GamepadsTest, AControllerGoneWithoutItsReleasesStillLetsGo) {
  TSdlGamepads pads;
  ASSERT_TRUE(pads.Start()) << SDL_GetError();
  TSdlVirtualPad pad;
  std::string error;
  ASSERT_TRUE(pad.Attach(error)) << error;
  int index = -1;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickNameForIndex(i) && std::string(SDL_JoystickNameForIndex(i)) == "Plot Defender virtual pad") index = i;
  ASSERT_GE(index, 0);
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
  TPadListener listener;
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEADDED;
  e.cdevice.which = index;
  pads.Handle(e, listener);
  ASSERT_EQ(pads.Count(), 1);
  e = {};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.which = id;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_X;
  e.cbutton.state = SDL_PRESSED;
  pads.Handle(e, listener);
  e = {};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = id;
  e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  e.caxis.value = -32768;
  pads.Handle(e, listener);
  EXPECT_EQ(listener.Heard, (E{{TPadButton::X, Dn}, {TPadButton::Left, Dn}}));
  listener.Heard.clear();
  e = {};
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  e.cdevice.which = id;
  pads.Handle(e, listener);
  EXPECT_EQ(listener.Heard, (E{{TPadButton::Left, Up}, {TPadButton::X, Up}}));
  EXPECT_EQ(pads.Count(), 0);
  EXPECT_EQ(pads.Held(), 0);
}

// A joystick SDL has no mapping for is no pad; the player's own mapping in
// SDL_GAMECONTROLLERCONFIG (read as SDL starts its controller support) makes it one, buttons
// and stick as the mapping names them.
class TBareJoystick {
 public:
  TBareJoystick() {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;  // SDL maps nothing for it
    desc.naxes = 2;
    desc.nbuttons = 4;
    desc.vendor_id = 0x1234;
    desc.product_id = 0x5678;
    desc.name = "Unmapped stick";
    Index = SDL_JoystickAttachVirtualEx(&desc);
    Stick = Index >= 0 ? SDL_JoystickOpen(Index) : nullptr;
  }
  ~TBareJoystick() {
    if (Stick) SDL_JoystickClose(Stick);
    if (Index >= 0) SDL_JoystickDetachVirtual(Index);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  std::string Guid() const {
    char text[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(Stick), text, sizeof text);
    return text;
  }
  int Index = -1;
  SDL_Joystick* Stick = nullptr;
};

// The pads once SDL's controller support has started and reported what is plugged in.
int StartPads(TSdlGamepads& pads, TPadListener& listener) {
  pads.Start();
  SDL_Event e;
  while (SDL_PollEvent(&e)) pads.Handle(e, listener);
  return pads.Count();
}

TEST(GamepadsTest, AControllerSdlCannotMapWorksWithAMappingFromTheEnvironment) {
  TPadListener listener;
  std::string guid;
  {
    TBareJoystick bare;
    ASSERT_NE(bare.Stick, nullptr) << SDL_GetError();
    guid = bare.Guid();
    TSdlGamepads pads;
    EXPECT_EQ(StartPads(pads, listener), 0);
  }
  const std::string mapping = guid + ",Unmapped stick,a:b3,x:b0,start:b1,back:b2,leftx:a0,lefty:a1,";
  setenv("SDL_GAMECONTROLLERCONFIG", mapping.c_str(), 1);
  {
    TBareJoystick bare;
    ASSERT_NE(bare.Stick, nullptr) << SDL_GetError();
    TSdlGamepads pads;
    EXPECT_EQ(StartPads(pads, listener), 1);
    SDL_JoystickSetVirtualButton(bare.Stick, 3, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(bare.Stick, 0, 32767);
    listener.Heard.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e)) pads.Handle(e, listener);
    EXPECT_EQ(listener.Heard, (E{{TPadButton::Right, Dn}, {TPadButton::A, Dn}}));
  }
  unsetenv("SDL_GAMECONTROLLERCONFIG");
}

}  // namespace
}  // namespace pd
