// Panel controls: their records, sizes, child windows and events.
#include <algorithm>
#include <cstring>
#include <string>

#include "tamrixlib/lib/tamrix_assert.hpp"
#include "viskor_gui_windows.hpp"

namespace viskor_gui_windows {

// Builds the controls of the panels and carries the user's input into the program's variables.
// Each property gets a control record whose type fixes its size, its child windows and its
// reaction to events. GetPanelSize and RealizeContents walk the shared Controls array in the same
// order and with the same sizes, so the contents fit the panel. Realizing stores windows and
// identifiers in the records, and ProcessControlEvent later finds the control by them. Identifiers
// start at -1, which no created window has, so an unrealized control answers no event.
void Control_initialize(Control* control, std::int32_t panelId, Viskor_Property* property) {
  TAMRIX_ASSERT(0 <= panelId);
  *control = Control{};
  control->panelId = panelId;
  control->property = property;
  control->window = nullptr;
  control->controlId = -1;
  for (std::int32_t k = 0; k < VISKOR_MAX_PROPERTY_ITEMS; ++k) {
    control->itemWindows[k] = nullptr;
    control->itemControlIds[k] = -1;
  }
  switch (property->type) {
    case VISKOR_PROPERTY_COMMENT:
      control->controlType = CONTROL_LABEL;
      break;
    case VISKOR_PROPERTY_CALLBACK:
      control->controlType = CONTROL_BUTTON;
      break;
    case VISKOR_PROPERTY_BOOLEAN:
      control->controlType = CONTROL_TOGGLE;
      break;
    case VISKOR_PROPERTY_INTEGER:
      // An integer with items is picked from a list, its value being the item's index; without
      // items it is typed in.
      control->controlType = property->nItems > 0 ? CONTROL_CHOICE : CONTROL_FIELD;
      break;
    case VISKOR_PROPERTY_STRING:
    case VISKOR_PROPERTY_REAL:
      control->controlType = CONTROL_FIELD;
      break;
    default:
      TAMRIX_ASSERT(0);
  }
}

void Control_setWindow(Control* control, Window* window, std::int32_t controlId) {
  TAMRIX_ASSERT(window != NULL);
  // Negative identifiers are refused because -1 marks a control without a window.
  TAMRIX_ASSERT(0 <= controlId);
  control->window = window;
  control->controlId = controlId;
}

void Control_setItemWindow(Control* control, std::int32_t itemId, Window* window,
                           std::int32_t controlId) {
  TAMRIX_ASSERT(0 <= itemId);
  // Bounded by the items the property has, not by the size of the array.
  TAMRIX_ASSERT(itemId < control->property->nItems);
  TAMRIX_ASSERT(window != NULL);
  TAMRIX_ASSERT(0 <= controlId);
  control->itemWindows[itemId] = window;
  control->itemControlIds[itemId] = controlId;
}

namespace {

std::int32_t LabelLength(const Control& control) {
  return static_cast<std::int32_t>(std::strlen(Viskor_GetPropertyLabel(control.property)));
}

// label, button, toggle: (len + 2) cells by one line; choice: the widest of
// its title and items plus 4 cells, by nItems + 1 lines; field: len + 20
// cells by one line.
void GetControlSize(const Control& control, std::int32_t* width_OUT, std::int32_t* height_OUT) {
  const std::int32_t len = LabelLength(control);
  switch (control.controlType) {
    case CONTROL_CHOICE: {
      // Example: a title of 5 characters with items of 3 and 9 gives max(9, 7, 13) = 13 cells, and
      // 3 lines for the title and two items.
      std::int32_t width = (len + 4) * UnitWidth;
      for (std::int32_t k = 0; k < control.property->nItems; ++k) {
        const auto itemLength =
            static_cast<std::int32_t>(std::strlen(control.property->itemLabels[k]));
        width = std::max(width, (itemLength + 4) * UnitWidth);
      }
      *width_OUT = width;
      *height_OUT = (control.property->nItems + 1) * UnitHeight;
      return;
    }
    // The sum of the two windows RealizeContents makes: a label of 5 characters takes 5 cells and
    // the edit field 20, together 25.
    case CONTROL_FIELD:
      *width_OUT = (len + 20) * UnitWidth;
      *height_OUT = UnitHeight;
      return;
    default:
      *width_OUT = (len + 2) * UnitWidth;
      *height_OUT = UnitHeight;
  }
}

}  // namespace

// Width: the widest control plus 20; height: the sum of the controls plus 60.
void GetPanelSize(std::int32_t panelId, std::int32_t* width_OUT, std::int32_t* height_OUT) {
  // Two controls 90 and 135 wide and 20 high give a panel of 155 by 100; a panel without controls
  // gives 20 by 60.
  std::int32_t width = 0, height = 0;
  for (std::int32_t i = 0; i < NControls; ++i) {
    if (Controls[i].panelId != panelId) continue;
    std::int32_t w = 0, h = 0;
    GetControlSize(Controls[i], &w, &h);
    width = std::max(width, w);
    height += h;
  }
  *width_OUT = width + 20;
  *height_OUT = height + 60;
}

// Every child window takes the next identifier. A field is its label, len
// cells wide, and an edit field of 20 cells after it; a choice's radio
// buttons stand one cell in, one line below each other under its title.
void RealizeContents(std::int32_t panelId, Window* panel) {
  // Half of the 20 that GetPanelSize adds to the width, so the widest control has the same margin
  // left and right.
  const std::int32_t x = 10;
  std::int32_t y = 10;
  for (std::int32_t i = 0; i < NControls; ++i) {
    Control* control = &Controls[i];
    if (control->panelId != panelId) continue;
    const Viskor_Property* property = control->property;
    const char* text = Viskor_GetPropertyLabel(property);
    const std::int32_t len = LabelLength(*control);
    std::int32_t width = 0, height = 0;
    GetControlSize(*control, &width, &height);
    const Rect rect{x, y, width, height};
    switch (control->controlType) {
      case CONTROL_LABEL:
        // The window is not stored and controlId stays -1: a comment reports nothing and is never
        // looked up.
        Layer->CreateLabel(panel, rect, text);
        ++CurrentControlId;
        break;
      case CONTROL_BUTTON: {
        // Taken once and used twice: the widget reports this number and the record is found by it.
        const std::int32_t id = CurrentControlId++;
        Control_setWindow(control, Layer->CreateButton(panel, rect, text, id), id);
        break;
      }
      case CONTROL_TOGGLE: {
        const std::int32_t id = CurrentControlId++;
        Control_setWindow(control,
                          Layer->CreateCheckBox(panel, rect, text, *property->booleanValue != 0, id),
                          id);
        break;
      }
      case CONTROL_CHOICE:
        // Made before its buttons, so that the frame lies beneath them.
        Layer->CreateGroupBox(panel, rect, text);
        ++CurrentControlId;
        for (std::int32_t k = 0; k < property->nItems; ++k) {
          const char* item = property->itemLabels[k];
          const auto itemLength = static_cast<std::int32_t>(std::strlen(item));
          // Item 0 stands one line below the title and the last one at y + nItems * UnitHeight,
          // the last of the nItems + 1 lines. One cell of indent plus itemLength + 2 stays within
          // the itemLength + 4 cells reserved.
          const Rect itemRect{x + UnitWidth, y + UnitHeight * (k + 1),
                              (itemLength + 2) * UnitWidth, UnitHeight};
          const std::int32_t id = CurrentControlId++;
          Control_setItemWindow(
              control, k,
              Layer->CreateRadioButton(panel, itemRect, item, *property->integerValue == k, id),
              id);
        }
        break;
      case CONTROL_FIELD: {
        Layer->CreateLabel(panel, {x, y, len * UnitWidth, UnitHeight}, text);
        ++CurrentControlId;
        const std::int32_t id = CurrentControlId++;
        const Rect editRect{x + len * UnitWidth, y, 20 * UnitWidth, UnitHeight};
        // Held in a local so that the text outlives the CreateEdit call.
        const std::string value = Viskor_GetPropertyString(property);
        Control_setWindow(control, Layer->CreateEdit(panel, editRect, value.c_str(), id), id);
        break;
      }
    }
    // Must be the same height that GetPanelSize summed, or the controls would run out of the
    // panel.
    y += height;
  }
}

// A button calls its callback, a toggle flips its flag and its box, a field
// hands a text that is not empty to its variable; then the first choice
// with a radio button of that identifier takes the button's index.
void ProcessControlEvent(std::int32_t controlId) {
  for (std::int32_t i = 0; i < NControls; ++i) {
    Control* control = &Controls[i];
    // Comments and choices keep controlId -1 and are passed over here; the second loop handles the
    // choices.
    if (control->controlId != controlId) continue;
    const Viskor_Property* property = control->property;
    switch (control->controlType) {
      case CONTROL_BUTTON:
        property->callback();
        break;
      // Any nonzero flag counts as on: 2 becomes 0, and 0 becomes 1. The box is then set from the
      // variable, so the two agree even if the program changed the variable in the meantime.
      case CONTROL_TOGGLE:
        *property->booleanValue = *property->booleanValue != 0 ? 0 : 1;
        Layer->SetCheck(control->window, *property->booleanValue);
        break;
      case CONTROL_FIELD: {
        const std::string text = Layer->GetText(control->window, MAX_EDIT_TEXT);
        // Replacing "12" by "7" reports "1", an empty text and "7". The empty one is skipped, so
        // the variable holds 1 until the 7 arrives.
        if (!text.empty()) Viskor_SetPropertyString(property, text.c_str());
        break;
      }
      default:
        break;
    }
    break;
  }
  for (std::int32_t i = 0; i < NControls; ++i) {
    Control* control = &Controls[i];
    if (control->controlType != CONTROL_CHOICE) continue;
    const std::int32_t nItems = control->property->nItems;
    // Stays -1 when the event belongs to none of this choice's buttons, and the search moves on to
    // the next choice.
    std::int32_t item = -1;
    for (std::int32_t k = 0; k < nItems; ++k)
      if (control->itemControlIds[k] == controlId) item = k;
    if (item < 0) continue;
    *control->property->integerValue = item;
    for (std::int32_t k = 0; k < nItems; ++k) {
      Window* itemWindow = control->itemWindows[k];
      // Holds only after RealizeContents has made all the buttons of the choice.
      TAMRIX_ASSERT(itemWindow != NULL);
      // Sets every button, the clicked one included: a click on the selected button has toggled it
      // off, and this turns it on again.
      Layer->SetCheck(itemWindow, k == item);
    }
    break;
  }
}

}  // namespace viskor_gui_windows
