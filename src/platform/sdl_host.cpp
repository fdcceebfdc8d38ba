#include "platform/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/sdl_keys.h"
#include "platform/sdl_render_device.h"
#include "platform/sdl_surface_device.h"
#include "platform/termination.h"
#include "platform/text_util.h"

namespace pd {
namespace {

constexpr int ClientWidth = 800, ClientHeight = 600;
constexpr uint32_t IntervalTimerMs = 100;

// Without a GPU, Mesa draws in software (llvmpipe) and by default hands each frame to one helper
// thread per core. For an 800x600 picture the hand-over costs more than it saves: drawn on the
// game's own thread, the main menu takes about 0.24 of a core instead of 0.35-0.47 on two cores,
// and the frame is still done in a few milliseconds. A value the user set is kept; other
// drivers never read it.
void PreferOneRasterizerThread() { setenv("LP_NUM_THREADS", "0", 0); }

// The renderer's driver ("opengl", "software", ...), empty when unknown.
std::string_view DriverName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
  return info.name;
}

// The name of the OpenGL driver's renderer of the current context, empty when unknown.
std::string_view CurrentGlRenderer() {
  using TGetString = const unsigned char* (*)(unsigned);
  constexpr unsigned GlRenderer = 0x1F01;
  auto getString = reinterpret_cast<TGetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(GlRenderer) : nullptr;
  return name ? std::string_view(reinterpret_cast<const char*>(name)) : std::string_view();
}

// The OpenGL (ES) renderer's own name ("llvmpipe (LLVM 15.0.6, 256 bits)"), empty for others.
std::string_view GlRendererName(SDL_Renderer* renderer) {
  const std::string_view driver = DriverName(renderer);
  if (driver != "opengl" && driver != "opengles2" && driver != "opengles") return {};
  return CurrentGlRenderer();
}

// Whether an OpenGL renderer's name is one of Mesa's software rasterisers.
bool SoftwareGl(std::string_view gl) {
  return gl.find("llvmpipe") != gl.npos || gl.find("softpipe") != gl.npos || gl.find("Software") != gl.npos ||
         gl.find("swrast") != gl.npos;
}

// What PD_CANVAS asks for: "cpu", "gpu" or nothing.
std::string_view CanvasChoice() {
  const char* choice = std::getenv("PD_CANVAS");
  return choice ? std::string_view(choice) : std::string_view();
}

// Whether this renderer draws on the CPU: SDL's own software renderer, or OpenGL (ES) whose
// driver rasterises in software (Mesa's llvmpipe, softpipe, swrast). PD_CANVAS=gpu or cpu overrides.
bool DrawsOnCpu(SDL_Renderer* renderer) {
  if (CanvasChoice() == "cpu") return true;
  if (CanvasChoice() == "gpu") return false;
  if (DriverName(renderer) == "software") return true;
  return SoftwareGl(GlRendererName(renderer));
}

// Whether the window's OpenGL rasterises in software, asked of a plain context before any
// renderer is made: SDL's OpenGL renderer compiles its shaders as it is made, and a frame
// composed on the CPU never uses them (that was about a fifth of the time to the first frame).
// False when no context can be made; the renderer then decides as before.
bool OpenGlOnCpu(SDL_Window* window) {
  if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) return false;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return false;
  const bool software = SoftwareGl(CurrentGlRenderer());
  SDL_GL_DeleteContext(context);
  return software;
}

TMouseButton ButtonFromSdl(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return mbLeft;
    case SDL_BUTTON_RIGHT: return mbRight;
    case SDL_BUTTON_MIDDLE: return mbMiddle;
    default: return mbNone;
  }
}

uint8_t MouseShift(uint32_t buttons) {
  uint8_t s = ShiftFromSdl(uint16_t(SDL_GetModState()));
  if (buttons & SDL_BUTTON_LMASK) s |= ssLeft;
  if (buttons & SDL_BUTTON_RMASK) s |= ssRight;
  if (buttons & SDL_BUTTON_MMASK) s |= ssMiddle;
  return s;
}

}  // namespace

TSdlHost::TSdlHost() = default;

uint32_t TSdlHost::TickCount() { return SDL_GetTicks(); }

TRenderDevice* TSdlHost::Device() { return DeviceImpl.get(); }

TSdlHost::~TSdlHost() {
  FreeDevice();
  Pads.Stop();
  if (WindowHandle) SDL_DestroyWindow(WindowHandle);
  if (VideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool TSdlHost::Open() {
  // SDL would turn termination signals into a quit event, which the close protocol refuses;
  // the game ends on them itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  InstallTerminationHandlers();
  PreferOneRasterizerThread();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    Error = SDL_GetError();
    return false;
  }
  VideoStarted = true;
  WindowHandle = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ClientWidth,
                                  ClientHeight, SDL_WINDOW_OPENGL);
  if (!WindowHandle) {
    // Without OpenGL (a bare X server, the dummy driver) the window still opens for software drawing.
    WindowHandle = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ClientWidth,
                                    ClientHeight, 0);
  }
  if (!WindowHandle) {
    Error = SDL_GetError();
    return false;
  }
  SDL_StartTextInput();
  // Gamepads are a bonus: without SDL's controller support the game plays on the keyboard.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, PadInBackground ? "1" : "0");
  Pads.Start();
  return true;
}

bool TSdlHost::CreateDevice(bool windowed) {
  if (!WindowHandle) return false;
  FreeDevice();
  // Without a GPU (or when asked) no renderer is made; one is made to find out only where a
  // plain OpenGL context cannot tell.
  const bool onCpu =
      DrawOnCpu || CanvasChoice() == "cpu" || (CanvasChoice() != "gpu" && OpenGlOnCpu(WindowHandle));
  if (!onCpu) {
    if (CreateRenderer() && !DrawsOnCpu(Renderer)) return UseRenderer(windowed);
    // Without a GPU the frame is composed on the CPU and shown through the window's surface.
    if (Renderer) SDL_DestroyRenderer(Renderer);
    Renderer = nullptr;
  }
  if (CreateSurfaceDevice(windowed)) {
    DrawOnCpu = true;  // the window keeps its surface from now on
    return true;
  }
  // A window without a surface of its own: draw through the renderer after all.
  return CreateRenderer() && UseRenderer(windowed);
}

std::string TSdlHost::DrawingPath() const {
  if (!DeviceImpl) return "nothing";
  if (SurfaceDevice) return "the CPU canvas";
  const std::string_view driver = DriverName(Renderer);
  const std::string_view gl = GlRendererName(Renderer);
  if (!gl.empty()) return "OpenGL, " + std::string(gl);
  return driver == "software" ? "SDL's software renderer" : "SDL's " + std::string(driver) + " renderer";
}

bool TSdlHost::CreateRenderer() {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  // Naming a driver turns SDL's batching of draws off unless asked for; the game only draws
  // through the renderer, so batching is safe, and it saves a GL call per picture.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  Renderer = SDL_CreateRenderer(WindowHandle, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!Renderer) Renderer = SDL_CreateRenderer(WindowHandle, -1, 0);
  return Renderer != nullptr;
}

bool TSdlHost::UseRenderer(bool windowed) {
  DeviceImpl = std::make_unique<TSdlRenderDevice>(WindowHandle, Renderer);
  DeviceImpl->SetWindowed(windowed);
  return true;
}

bool TSdlHost::CreateSurfaceDevice(bool windowed) {
  // The window's surface is SDL's plain shared-memory image, not one drawn through OpenGL again.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!SDL_GetWindowSurface(WindowHandle)) return false;
  auto device = std::make_unique<TSdlSurfaceDevice>(WindowHandle, PaceToScreen);
  SurfaceDevice = device.get();
  DeviceImpl = std::move(device);
  DeviceImpl->SetWindowed(windowed);
  return true;
}

void TSdlHost::ToPicture(int& x, int& y) const {
  if (SurfaceDevice) SurfaceDevice->WindowToPicture(x, y, x, y);
}

void TSdlHost::FreeDevice() {
  SurfaceDevice = nullptr;
  DeviceImpl.reset();
  if (Renderer) SDL_DestroyRenderer(Renderer);
  Renderer = nullptr;
}

void TSdlHost::SetCaption(std::string_view cp1251) {
  if (WindowHandle) SDL_SetWindowTitle(WindowHandle, Cp1251ToUtf8(cp1251).c_str());
}

void TSdlHost::CenterWindow() {
  if (WindowHandle) SDL_SetWindowPosition(WindowHandle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void TSdlHost::ShowSystemCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

bool TSdlHost::MousePosition(int& x, int& y) {
  if (!WindowHandle || SDL_GetMouseFocus() != WindowHandle) return false;
  int wx = 0, wy = 0;
  SDL_GetMouseState(&wx, &wy);
  if (!Renderer) {
    x = wx, y = wy;
    ToPicture(x, y);
    return true;
  }
  float lx = 0, ly = 0;  // the letterboxed picture's own coordinates in full screen
  SDL_RenderWindowToLogical(Renderer, wx, wy, &lx, &ly);
  x = int(lx), y = int(ly);
  return true;
}

void TSdlHost::ShowMessage(std::string_view caption, std::string_view text, bool error) {
  SDL_ShowSimpleMessageBox(error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION,
                           Cp1251ToUtf8(caption).c_str(), Cp1251ToUtf8(text).c_str(), nullptr);
}

std::string TSdlHost::ClipboardText() {
  char* text = SDL_GetClipboardText();
  std::string out = text ? Utf8ToCp1251(text) : std::string();
  SDL_free(text);
  return out;
}

void TSdlHost::SetClipboardText(std::string_view cp1251) {
  SDL_SetClipboardText(Cp1251ToUtf8(cp1251).c_str());
}

void TSdlHost::Close() {
  if (Events) RequestClose(*Events);
}

void TSdlHost::RequestClose(TWindowEvents& events) {
  if (IsTerminated) return;
  if (events.OnCloseQuery()) {
    events.OnClosing();
    IsTerminated = true;
  }
}

void TSdlHost::Dispatch(const SDL_Event& e, TWindowEvents& events) {
  switch (e.type) {
    case SDL_QUIT:
      RequestClose(events);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: RequestClose(events); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: events.OnActivated(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: events.OnActivated(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: events.OnHidden(); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (SurfaceDevice) SurfaceDevice->ShowWholeNextFrame();  // it hands over only changes
          break;
        default: break;
      }
      break;
    case SDL_KEYDOWN: {
      uint8_t vk = VirtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode);
      if (vk) events.OnKeyDown(vk, ShiftFromSdl(e.key.keysym.mod));
      // Control characters reach text entry as key presses, as typed characters do.
      if (vk == 8 || vk == 9 || vk == 13 || vk == 27) events.OnKeyPress(char(vk));
      break;
    }
    case SDL_KEYUP: {
      uint8_t vk = VirtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode);
      if (vk) events.OnKeyUp(vk, ShiftFromSdl(e.key.keysym.mod));
      break;
    }
    case SDL_TEXTINPUT:
      for (char ch : Utf8ToCp1251(e.text.text))
        if (static_cast<unsigned char>(ch) >= 32) events.OnKeyPress(ch);
      break;
    case SDL_MOUSEBUTTONDOWN: {
      TMouseButton b = ButtonFromSdl(e.button.button);
      uint8_t shift = MouseShift(SDL_GetMouseState(nullptr, nullptr));
      if (e.button.clicks >= 2 && b == mbLeft) {
        shift |= ssDouble;
        events.OnDblClick();
      }
      int x = e.button.x, y = e.button.y;
      ToPicture(x, y);
      events.OnMouseDown(b, shift, x, y);
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      TMouseButton b = ButtonFromSdl(e.button.button);
      if (b == mbLeft) events.OnClick();
      int x = e.button.x, y = e.button.y;
      ToPicture(x, y);
      events.OnMouseUp(b, MouseShift(SDL_GetMouseState(nullptr, nullptr)), x, y);
      break;
    }
    case SDL_MOUSEMOTION: {
      int x = e.motion.x, y = e.motion.y;
      ToPicture(x, y);
      events.OnMouseMove(MouseShift(e.motion.state), x, y);
      break;
    }
    default:
      Pads.Handle(e, events);  // controllers plugged in or out, their buttons and sticks
      break;
  }
}

void TSdlHost::DispatchEvents(TWindowEvents& events) {
  Events = &events;  // a harness that drives frames itself is also the one Close asks
  SDL_Event e;
  while (!IsTerminated && SDL_PollEvent(&e)) Dispatch(e, events);
  if (!IsTerminated && TerminationRequested()) {
    events.OnEndRequested();
    IsTerminated = true;
  }
}

void TSdlHost::Run(TWindowEvents& events) {
  Events = &events;
  uint32_t lastInterval = SDL_GetTicks();
  const uint64_t freq = SDL_GetPerformanceFrequency();
  auto micros = [freq] { return uint64_t(double(SDL_GetPerformanceCounter()) * 1e6 / double(freq)); };
  while (!IsTerminated) {
    DispatchEvents(events);
    if (IsTerminated) break;
    uint32_t now = SDL_GetTicks();
    if (!events.IntervalTimerEnabled()) {
      lastInterval = now;
    } else if (now - lastInterval >= IntervalTimerMs) {
      lastInterval = now;
      events.OnIntervalTick();
    }
    if (IsTerminated) break;
    if (!events.FrameClockEnabled()) {
      SDL_Delay(DisabledClockSleepMs);
      continue;
    }
    uint64_t wait = Pacer.WaitBefore(micros(), events.FrameClockMaxFps());
    if (wait > 0) {
      SDL_Delay(uint32_t(std::max<uint64_t>(1, wait / 1000)));
      continue;
    }
    Pacer.Ticked(micros());
    events.OnFrameTick();
  }
  Events = nullptr;
}

}  // namespace pd
