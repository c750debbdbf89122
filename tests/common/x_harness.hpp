// What the window tests need: a program in a fresh directory with standard
// input closed, its windows on the X server (found, measured, captured and
// closed through Xlib), the user's mouse and keys (xdotool), and waiting by
// polling with a time limit instead of fixed sleeps.
#pragma once

// gtest first: Xlib defines macros (Bool, Status) that it must not see.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tool_run.hpp"

namespace x_harness {

// Polls until the condition holds or the time is up; returns the last answer.
inline bool WaitFor(const std::function<bool()>& condition, double seconds = 10) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

using tool_run::Lines;
using tool_run::ReadFile;

// A program run in a directory of its own, which holds the given files
// first; ended by SIGTERM unless it ended itself.
class Program {
 public:
  using Files = std::vector<std::pair<std::string, std::string>>;  // name, contents

  Program(const std::string& path, const std::vector<std::string>& args, const Files& files = {},
          bool withDisplay = true) {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("kstrv_gui_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(dir_);
    for (const auto& [name, contents] : files) std::ofstream(Path(name)) << contents;
    std::vector<std::string> words{path};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string out = Path("stdout"), err = Path("stderr");
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir(dir_.c_str()) != 0) ::_exit(127);
      const int in = ::open("/dev/null", O_RDONLY);
      const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(in, 0);
      ::dup2(o, 1);
      ::dup2(e, 2);
      // FLTK and Mesa keep what they allocate to the end of the program.
      ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
      if (!withDisplay) ::unsetenv("DISPLAY");
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
  }
  ~Program() {
    if (status_ < 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove_all(dir_);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  pid_t Pid() const { return pid_; }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Stdout() const { return ReadFile(Path("stdout")); }
  std::string Stderr() const { return ReadFile(Path("stderr")); }
  bool IsRunning() {
    if (status_ >= 0) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == 0) return true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
  }
  // The exit status, or -1 when the program still runs after the time.
  int WaitForExit(double seconds = 10) {
    WaitFor([&] { return !IsRunning(); }, seconds);
    return status_;
  }

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int status_ = -1;
};

struct Geometry {
  int x, y, width, height;
};

struct Rgb {
  int r, g, b;
};

// A window's contents as the X server has them.
struct Capture {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;  // rows from the top
  Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  // Pixels of the rectangle for which the condition holds.
  int Count(int x0, int y0, int w, int h, const std::function<bool(const Rgb&)>& holds) const {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) n += holds(At(x, y)) ? 1 : 0;
    return n;
  }
  int Count(const std::function<bool(const Rgb&)>& holds) const {
    return Count(0, 0, width, height, holds);
  }
  // Pixels of the rectangle whose channels add up to less than 200.
  int DarkPixels(int x0, int y0, int w, int h) const {
    return Count(x0, y0, w, h, [](const Rgb& p) { return p.r + p.g + p.b < 200; });
  }
};

// The X server of DISPLAY; top-level windows are found by name, since no
// window manager reparents them.
class XServer {
 public:
  XServer() : display_(XOpenDisplay(nullptr)) {
    // Windows come and go while they are looked at: a request about one
    // that is gone fails quietly.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  ~XServer() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  bool IsOpen() const { return display_ != nullptr; }

  // A viewable top-level window of that name of the process, or 0.
  ::Window Find(const std::string& name, pid_t pid) const {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    ::Window found = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &n))
      return 0;
    for (unsigned int k = 0; k < n && found == 0; ++k) {
      char* title = nullptr;
      if (XFetchName(display_, children[k], &title) && title != nullptr) {
        XWindowAttributes a;
        if (name == title && PidOf(children[k]) == pid &&
            XGetWindowAttributes(display_, children[k], &a) && a.map_state == IsViewable)
          found = children[k];
        XFree(title);
      }
    }
    if (children != nullptr) XFree(children);
    return found;
  }
  ::Window WaitForWindow(const std::string& name, pid_t pid) const {
    ::Window w = 0;
    WaitFor([&] { return (w = Find(name, pid)) != 0; });
    return w;
  }
  Geometry GeometryOf(::Window w) const {
    XWindowAttributes a{};
    XGetWindowAttributes(display_, w, &a);
    return {a.x, a.y, a.width, a.height};
  }
  Capture Grab(::Window w) const {
    const Geometry g = GeometryOf(w);
    Capture c;
    XImage* image = XGetImage(display_, w, 0, 0, static_cast<unsigned>(g.width),
                              static_cast<unsigned>(g.height), AllPlanes, ZPixmap);
    if (image == nullptr) return c;
    c.width = g.width;
    c.height = g.height;
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) {
        const unsigned long p = XGetPixel(image, x, y);
        c.pixels.push_back({static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
                            static_cast<int>(p & 255)});
      }
    XDestroyImage(image);
    return c;
  }
  // What a window manager sends when the user closes the window.
  void Close(::Window w) const {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, w, False, NoEventMask, &e);
    XFlush(display_);
  }

 private:
  // The process that made the window, or -1.
  pid_t PidOf(::Window w) const {
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    pid_t pid = -1;
    if (XGetWindowProperty(display_, w, XInternAtom(display_, "_NET_WM_PID", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
        data != nullptr) {
      if (n == 1 && format == 32) pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
      XFree(data);
    }
    return pid;
  }

  Display* display_;
};

inline ::testing::AssertionResult Near(const Rgb& actual, const Rgb& expected,
                                       int tolerance = 3) {
  if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.r << ", " << actual.g << ", " << actual.b << ") is not within "
         << tolerance << " of (" << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

// One xdotool command line; true when it succeeded.
inline bool Xdotool(const std::string& arguments) {
  return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

// Screen coordinates of a point of a window.
inline std::string At(const Geometry& g, int x, int y) {
  return std::to_string(g.x + x) + " " + std::to_string(g.y + y);
}

inline bool Click(const Geometry& g, int x, int y) {
  return Xdotool("mousemove " + At(g, x, y) + " click 1");
}

// Press at one point of the window, move to another, release there.
inline bool Drag(const Geometry& g, int x0, int y0, int x1, int y1) {
  return Xdotool("mousemove " + At(g, x0, y0) + " mousedown 1 mousemove " +
                 At(g, x1, y1) + " mouseup 1");
}

}  // namespace x_harness
