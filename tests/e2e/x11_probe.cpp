// x11probe: looks at and pokes the game's window on an X server, for the end-to-end test.
//   x11probe find TITLE SECONDS   prints the window id once a window has that title
//   x11probe titles               prints the id and title of every window that has one
//   x11probe size WID             prints "WIDTH HEIGHT"
//   x11probe lit WID              prints how many pixels are not black
//   x11probe shot WID FILE.png    writes what the window shows (a 24-bit TrueColor screen)
//   x11probe close WID            asks the window to close, as its close button does
//   x11probe key WID KEYSYM       presses and releases a key (XTest)
//   x11probe hold WID KEYSYM MS   holds a key down for MS milliseconds
//   x11probe click WID X Y        a left click at X,Y of the window
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/png_io.h"

namespace {

std::string Title(Display* d, Window w) {
  Atom utf8 = XInternAtom(d, "UTF8_STRING", False), netName = XInternAtom(d, "_NET_WM_NAME", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string out;
  if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success &&
      data) {
    out.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  if (out.empty()) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
      out = name;
      XFree(name);
    }
  }
  return out;
}

Window FindByTitle(Display* d, Window root, const std::string& title) {
  if (Title(d, root) == title) return root;
  Window parent, *children = nullptr;
  unsigned n = 0;
  Window found = 0;
  if (XQueryTree(d, root, &root, &parent, &children, &n)) {
    for (unsigned i = 0; i < n && !found; ++i) found = FindByTitle(d, children[i], title);
    if (children) XFree(children);
  }
  return found;
}

void PrintTitles(Display* d, Window w) {
  if (const std::string title = Title(d, w); !title.empty()) std::printf("%lu %s\n", w, title.c_str());
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  if (XQueryTree(d, w, &root, &parent, &children, &n)) {
    for (unsigned i = 0; i < n; ++i) PrintTitles(d, children[i]);
    if (children) XFree(children);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "x11probe: no display\n");
    return 1;
  }
  // A window may go while the tree is walked (SDL makes and drops windows as it starts): that
  // window is simply not the one looked for, not a reason to end.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  std::string cmd = argv[1];
  if (cmd == "find" && argc == 4) {
    for (int tries = std::atoi(argv[3]) * 10; tries > 0; --tries) {
      if (Window w = FindByTitle(d, DefaultRootWindow(d), argv[2])) {
        std::printf("%lu\n", w);
        return 0;
      }
      usleep(100000);
    }
    return 1;
  }
  if (cmd == "titles") {
    PrintTitles(d, DefaultRootWindow(d));
    return 0;
  }
  if (argc < 3) return 2;
  Window w = std::strtoul(argv[2], nullptr, 10);
  if (cmd == "size") {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) return 1;
    std::printf("%d %d\n", a.width, a.height);
  } else if (cmd == "lit") {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) return 1;
    XImage* image = XGetImage(d, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!image) return 1;
    long lit = 0;
    for (int y = 0; y < a.height; y += 2)
      for (int x = 0; x < a.width; x += 2)
        if (XGetPixel(image, x, y) & 0xFFFFFF) ++lit;
    XDestroyImage(image);
    std::printf("%ld\n", lit * 4);
  } else if (cmd == "shot" && argc == 4) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) return 1;
    XImage* image = XGetImage(d, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!image) return 1;
    std::vector<uint32_t> argb(size_t(a.width) * size_t(a.height));
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x)
        argb[size_t(y) * size_t(a.width) + size_t(x)] = 0xFF000000u | uint32_t(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    if (!pd::WritePng(argv[3], a.width, a.height, argb)) {
      std::fprintf(stderr, "x11probe: cannot write %s\n", argv[3]);
      return 1;
    }
  } else if (cmd == "close") {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
  } else if ((cmd == "key" && argc == 4) || (cmd == "hold" && argc == 5)) {
    KeySym sym = XStringToKeysym(argv[3]);
    KeyCode code = XKeysymToKeycode(d, sym);
    if (!code) return 1;
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XTestFakeKeyEvent(d, code, True, 0);
    if (cmd == "hold") {
      XFlush(d);
      usleep(useconds_t(std::atoi(argv[4])) * 1000);
    }
    XTestFakeKeyEvent(d, code, False, 0);
  } else if (cmd == "click" && argc == 5) {
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), std::atoi(argv[3]), std::atoi(argv[4]), &x, &y, &child);
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XTestFakeMotionEvent(d, DefaultScreen(d), x, y, 0);
    XFlush(d);
    usleep(100000);  // the game sees the pointer over the button before the press
    XTestFakeButtonEvent(d, 1, True, 0);
    XFlush(d);
    usleep(50000);
    XTestFakeButtonEvent(d, 1, False, 0);
  } else {
    return 2;
  }
  XFlush(d);
  XCloseDisplay(d);
  return 0;
}
