// A window layer without a display for the window shell's tests: it keeps
// what the shell asked it to make and lets a test play the user's part.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "viskor/lib/viskor_gui_layer.hpp"

namespace viskor_test {

// Make stores one of these tags in each window it builds, so a test can pick windows out by kind
// through Of. Panel and View are the two kinds made without a parent.
enum class Kind { Panel, Label, Button, CheckBox, GroupBox, RadioButton, Edit, View };

// The record behind each window pointer this layer returns. It derives from the shell's Window, so
// the shell can hold it as an opaque handle and the layer can cast it back. Those static_casts are
// unchecked: pass in nothing but windows made by this layer.
struct FakeWindow : viskor_gui_windows::Window {
  Kind kind{};
  // Null for panels and views, which is how a test tells top-level windows from child windows.
  FakeWindow* parent = nullptr;
  viskor_gui_windows::Rect rect{};
  std::string text;
  // Set at creation and by SetCheck. Nothing here toggles it on a click, so a change seen in a
  // test came from the shell.
  std::int32_t isChecked = 0;
  // -1 stands for a window created without an identifier: panels, labels, group boxes and views.
  std::int32_t controlId = -1;
  bool shown = false;
};

class FakeWindowLayer : public viskor_gui_windows::WindowLayer {
 public:
  // Each switch makes one step fail: panel class registration, view class registration, CreateView
  // and MakeCurrent, in that order. Set them before the step runs.
  bool hasDisplay = true, hasOpenGL = true, canMakeView = true, hasContext = true;
  // Owning pointers keep each FakeWindow at a fixed address while the vector grows, so handles
  // already given out stay valid. Windows are appended and not removed, even across two starts in
  // one test.
  std::vector<std::unique_ptr<FakeWindow>> windows;
  // Tests append their own entries too, so layer calls and renderer calls share one order.
  std::vector<std::string> calls;  // view and timer calls in order

  // The windows of one kind, in creation order.
  std::vector<FakeWindow*> Of(Kind kind) const {
    std::vector<FakeWindow*> found;
    for (const auto& w : windows)
      if (w->kind == kind) found.push_back(w.get());
    return found;
  }
  // Returns the first match, or null when no window has the identifier.
  FakeWindow* WithId(std::int32_t controlId) const {
    for (const auto& w : windows)
      if (w->controlId == controlId) return w.get();
    return nullptr;
  }

  bool RegisterPanelClass() override { return hasDisplay; }
  bool RegisterViewClass() override { return hasOpenGL; }
  viskor_gui_windows::Window* CreatePanel(const char* title,
                                          const viskor_gui_windows::Rect& client) override {
    return Make(Kind::Panel, nullptr, client, title, 0, -1);
  }
  viskor_gui_windows::Window* CreateLabel(viskor_gui_windows::Window* panel,
                                          const viskor_gui_windows::Rect& rect,
                                          const char* text) override {
    return Make(Kind::Label, panel, rect, text, 0, -1);
  }
  viskor_gui_windows::Window* CreateButton(viskor_gui_windows::Window* panel,
                                           const viskor_gui_windows::Rect& rect,
                                           const char* text, std::int32_t controlId) override {
    return Make(Kind::Button, panel, rect, text, 0, controlId);
  }
  viskor_gui_windows::Window* CreateCheckBox(viskor_gui_windows::Window* panel,
                                             const viskor_gui_windows::Rect& rect,
                                             const char* text, std::int32_t isChecked,
                                             std::int32_t controlId) override {
    return Make(Kind::CheckBox, panel, rect, text, isChecked, controlId);
  }
  viskor_gui_windows::Window* CreateGroupBox(viskor_gui_windows::Window* panel,
                                             const viskor_gui_windows::Rect& rect,
                                             const char* text) override {
    return Make(Kind::GroupBox, panel, rect, text, 0, -1);
  }
  viskor_gui_windows::Window* CreateRadioButton(viskor_gui_windows::Window* panel,
                                                const viskor_gui_windows::Rect& rect,
                                                const char* text, std::int32_t isChecked,
                                                std::int32_t controlId) override {
    return Make(Kind::RadioButton, panel, rect, text, isChecked, controlId);
  }
  viskor_gui_windows::Window* CreateEdit(viskor_gui_windows::Window* panel,
                                         const viskor_gui_windows::Rect& rect, const char* text,
                                         std::int32_t controlId) override {
    return Make(Kind::Edit, panel, rect, text, 0, controlId);
  }
  void SetCheck(viskor_gui_windows::Window* button, std::int32_t isChecked) override {
    static_cast<FakeWindow*>(button)->isChecked = isChecked;
  }
  std::string GetText(viskor_gui_windows::Window* edit, std::int32_t maxLength) override {
    // substr stops at the end of the text, so maxLength is an upper limit and a shorter text comes
    // back whole.
    return static_cast<FakeWindow*>(edit)->text.substr(0, static_cast<std::size_t>(maxLength));
  }
  viskor_gui_windows::Window* CreateView(const char* title,
                                         const viskor_gui_windows::Rect& client) override {
    // On refusal nothing is added to windows, so a test sees no trace of a view.
    return canMakeView ? Make(Kind::View, nullptr, client, title, 0, -1) : nullptr;
  }
  bool MakeCurrent(viskor_gui_windows::Window*) override {
    // Logged before the answer, so a refused attempt shows up as well.
    calls.push_back("current");
    return hasContext;
  }
  void SwapBuffers(viskor_gui_windows::Window*) override { calls.push_back("swap"); }
  void FillGlyphLists(std::uint32_t base) override {
    calls.push_back("glyphs " + std::to_string(base));
  }
  void StartTimer(viskor_gui_windows::Window*, std::int32_t periodMs) override {
    // No timer runs; a test sends the timer message itself.
    calls.push_back("timer " + std::to_string(periodMs));
  }
  void ShowWindow(viskor_gui_windows::Window* window) override {
    static_cast<FakeWindow*>(window)->shown = true;
  }
  // Returns at once instead of waiting for messages, so the shell's Start comes back to the test,
  // which then delivers control events and view messages by hand.
  int RunMessageLoop() override {
    calls.push_back("loop");
    return 0;
  }

 private:
  // The one place where windows are built. The text must not be null, since it is assigned to a
  // std::string; a null parent stays null through the cast.
  FakeWindow* Make(Kind kind, viskor_gui_windows::Window* parent,
                   const viskor_gui_windows::Rect& rect, const char* text,
                   std::int32_t isChecked, std::int32_t controlId) {
    auto w = std::make_unique<FakeWindow>();
    w->kind = kind;
    w->parent = static_cast<FakeWindow*>(parent);
    w->rect = rect;
    w->text = text;
    w->isChecked = isChecked;
    w->controlId = controlId;
    windows.push_back(std::move(w));
    // The local pointer is empty after the move, so the address has to be read from the vector.
    return windows.back().get();
  }
};

}  // namespace viskor_test
