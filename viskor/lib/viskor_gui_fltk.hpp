// The window layer on FLTK 1.3 under X: panels of FLTK widgets in a
// fixed-pitch font, the view as an FLTK OpenGL window, glyphs of the X font
// "fixed", a repeating timeout and FLTK's event loop.
#pragma once

#include <memory>
#include <vector>

#include "viskor_gui_layer.hpp"

namespace viskor_gui_windows {

class FltkWindowLayer final : public WindowLayer {
 public:
  FltkWindowLayer();
  ~FltkWindowLayer() override;

  bool RegisterPanelClass() override;
  bool RegisterViewClass() override;
  Window* CreatePanel(const char* title, const Rect& client) override;
  Window* CreateLabel(Window* panel, const Rect& rect, const char* text) override;
  Window* CreateButton(Window* panel, const Rect& rect, const char* text,
                       std::int32_t controlId) override;
  Window* CreateCheckBox(Window* panel, const Rect& rect, const char* text,
                         std::int32_t isChecked, std::int32_t controlId) override;
  Window* CreateGroupBox(Window* panel, const Rect& rect, const char* text) override;
  Window* CreateRadioButton(Window* panel, const Rect& rect, const char* text,
                            std::int32_t isChecked, std::int32_t controlId) override;
  Window* CreateEdit(Window* panel, const Rect& rect, const char* text,
                     std::int32_t controlId) override;
  void SetCheck(Window* button, std::int32_t isChecked) override;
  std::string GetText(Window* edit, std::int32_t maxLength) override;
  Window* CreateView(const char* title, const Rect& client) override;
  bool MakeCurrent(Window* view) override;
  void SwapBuffers(Window* view) override;
  void FillGlyphLists(std::uint32_t base) override;
  void StartTimer(Window* view, std::int32_t periodMs) override;
  void ShowWindow(Window* window) override;
  int RunMessageLoop() override;

  struct Record;

 private:
  Window* Keep(std::unique_ptr<Record> record);
  std::vector<std::unique_ptr<Record>> records_;
};

}  // namespace viskor_gui_windows
