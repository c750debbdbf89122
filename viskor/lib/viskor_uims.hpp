// What a program declares to the library before its windows exist: the view
// callbacks and the ordered list of panel properties. A property binds a
// name, a label and a kind to one of the program's own variables or
// routines; the registry owns no values and edits the variables in place.
// Declarations add records at the end; the "last property" is the newest.
#pragma once

#include <cstdint>
#include <string>

using Viskor_CallbackType = void (*)();

enum Viskor_PropertyType : std::int32_t {
  VISKOR_PROPERTY_GROUP = 0,  // starts a new panel
  VISKOR_PROPERTY_COMMENT = 1,
  VISKOR_PROPERTY_CALLBACK = 2,
  VISKOR_PROPERTY_BOOLEAN = 3,
  VISKOR_PROPERTY_STRING = 4,
  VISKOR_PROPERTY_INTEGER = 5,
  VISKOR_PROPERTY_REAL = 6,
};

inline constexpr std::int32_t VISKOR_PROPERTY_NAME_LENGTH = 80;
inline constexpr std::int32_t VISKOR_PROPERTY_LABEL_LENGTH = 80;
inline constexpr std::int32_t VISKOR_MAX_PROPERTY_ITEMS = 10;
inline constexpr std::int32_t MAX_PROPERTYS = 1000;

// Exactly one of the value pointers (or the callback) is set, by kind;
// groups and comments have none. Ranges are recorded, never enforced.
struct Viskor_Property {
  Viskor_PropertyType type;
  char name[VISKOR_PROPERTY_NAME_LENGTH];    // the interpreter's key
  char label[VISKOR_PROPERTY_LABEL_LENGTH];  // empty until set
  Viskor_CallbackType callback;
  std::int32_t* booleanValue;  // 0 false, otherwise true
  char* stringValue;
  std::int32_t stringLength;   // buffer size in bytes
  std::int32_t* integerValue;
  std::int32_t minIntegerValue, maxIntegerValue;
  std::int32_t nItems;
  char itemLabels[VISKOR_MAX_PROPERTY_ITEMS][VISKOR_PROPERTY_LABEL_LENGTH];  // item k is value k
  double* realValue;
  double minRealValue, maxRealValue;
};

// View callbacks. The view window exists only when a redraw callback is
// registered; the idle callback runs on each tick of the view timer.
void Viskor_SetViewRedrawCallback(Viskor_CallbackType callback);
void Viskor_SetViewEventCallback(Viskor_CallbackType callback);
void Viskor_EnableIdleEvent();
std::int32_t Viskor_IdleEventIsEnabled();
void Viskor_SetIdleEventCallback(Viskor_CallbackType callback);
Viskor_CallbackType Viskor_GetViewRedrawCallback();
Viskor_CallbackType Viskor_GetViewEventCallback();
Viskor_CallbackType Viskor_GetIdleEventCallback();

// Declarations. The first one, when it is no group, is preceded by a group
// "Panel", so that every property belongs to a panel.
void Viskor_AddGroup(const char* name);
void Viskor_AddComment();
void Viskor_AddCallback(Viskor_CallbackType callback, const char* name);
void Viskor_AddBoolean(std::int32_t* value_IO, const char* name);
// length: size of the buffer in bytes.
void Viskor_AddString(char* str_IO, const char* name, std::int32_t length);
void Viskor_AddInteger(std::int32_t* value_IO, const char* name);
void Viskor_SetIntegerRange(std::int32_t minValue, std::int32_t maxValue);
// An integer with items is shown as a choice; item k stands for value k.
void Viskor_AddIntegerItem(const char* label);
void Viskor_AddReal(double* value_IO, const char* name);
void Viskor_SetRealRange(double minValue, double maxValue);
void Viskor_SetLabel(const char* label);

std::int32_t Viskor_GetNPropertys();
Viskor_Property* Viskor_GetProperty(std::int32_t propertyId);
// The label, or the name when the label is empty.
const char* Viskor_GetPropertyLabel(const Viskor_Property* property);
// Text into the bound variable: a string is copied, cut to stringLength - 1
// characters; an integer scans as "%d", a real as "%lf"; text that does not
// scan (or an integer beyond int32) leaves the variable as it was.
void Viskor_SetPropertyString(const Viskor_Property* property, const char* buf);
// The bound variable as text: a string as it stands, an integer by "%d", a
// real by "%f".
std::string Viskor_GetPropertyString(const Viskor_Property* property);

// Module data; programs go through the operations above.
namespace viskor_uims {

inline Viskor_Property Propertys[MAX_PROPERTYS];
inline std::int32_t NPropertys = 0;
inline Viskor_CallbackType ViewRedrawCallback = nullptr;
inline Viskor_CallbackType ViewEventCallback = nullptr;
inline Viskor_CallbackType IdleEventCallback = nullptr;
inline std::int32_t IdleEventIsEnabled = 0;

// Back to an empty registry without callbacks.
void reset();

// The scans of "%d" and "%lf": leading white space, then a number; what
// follows it is ignored. False when no number starts the text, or when an
// integer does not fit int32.
bool ScanInteger(const char* text, std::int32_t* value_OUT);
bool ScanReal(const char* text, double* value_OUT);

}  // namespace viskor_uims
