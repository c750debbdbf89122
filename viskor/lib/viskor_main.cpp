// The entry of every program built on the library: it defines only
// Viskor_SetUp.
#include "viskor_gui_fltk.hpp"
#include "viskor_gui_windows.hpp"

int main(int argc, char** argv) {
  viskor_gui_windows::FltkWindowLayer layer;
  return viskor_gui_windows::Start(&layer, argc, argv, Viskor_SetUp);
}
