/*
 * Keeps the list of properties a program registers, in call order, along with its view and idle
 * callbacks. Each Add call appends one record through AddProperty, and the range, item and label
 * calls that follow refine the latest record, so they must come directly after the Add they belong
 * to. Names and labels are copied into the record, but variables are bound by pointer and must
 * outlive their use through the registry. Mistakes in registration are caught by assertions rather
 * than reported to the caller.
 */
#include "viskor_uims.hpp"

#include <cstddef>
#include <cstring>

#include "tamrixlib/lib/tamrix_assert.hpp"

using viskor_uims::NPropertys;
using viskor_uims::Propertys;

// Only the count is cleared; AddProperty blanks a record when its slot is used again.
void viskor_uims::reset() {
  NPropertys = 0;
  ViewRedrawCallback = nullptr;
  ViewEventCallback = nullptr;
  IdleEventCallback = nullptr;
  IdleEventIsEnabled = 0;
}

// Null is refused here, whereas the event and idle callbacks accept it, which removes them. A
// later call replaces the earlier callback.
void Viskor_SetViewRedrawCallback(Viskor_CallbackType callback) {
  TAMRIX_ASSERT(callback != NULL);
  viskor_uims::ViewRedrawCallback = callback;
}

void Viskor_SetViewEventCallback(Viskor_CallbackType callback) {
  viskor_uims::ViewEventCallback = callback;
}

void Viskor_EnableIdleEvent() { viskor_uims::IdleEventIsEnabled = 1; }

std::int32_t Viskor_IdleEventIsEnabled() { return viskor_uims::IdleEventIsEnabled; }

void Viskor_SetIdleEventCallback(Viskor_CallbackType callback) {
  viskor_uims::IdleEventCallback = callback;
}

Viskor_CallbackType Viskor_GetViewRedrawCallback() { return viskor_uims::ViewRedrawCallback; }

Viskor_CallbackType Viskor_GetViewEventCallback() { return viskor_uims::ViewEventCallback; }

Viskor_CallbackType Viskor_GetIdleEventCallback() { return viskor_uims::IdleEventCallback; }

namespace {

// Appends a record of the kind and name with every other field empty.
Viskor_Property* AddProperty(Viskor_PropertyType type, const char* name) {
  // Guarantees that record 0 is a group. If the first call is Viskor_AddReal, record 0 becomes the
  // group "Panel" and the real becomes record 1. The inner call asks for a group, so it does not
  // recurse again.
  if (NPropertys == 0 && type != VISKOR_PROPERTY_GROUP) AddProperty(VISKOR_PROPERTY_GROUP, "Panel");
  TAMRIX_ASSERT(NPropertys < MAX_PROPERTYS);
  TAMRIX_ASSERT(name != NULL);
  const std::size_t nameLength = std::strlen(name);
  TAMRIX_ASSERT(nameLength < VISKOR_PROPERTY_NAME_LENGTH);
  // The slot is blanked next, so no label, items or range from an earlier use survive.
  Viskor_Property* property = &Propertys[NPropertys++];
  *property = Viskor_Property{};
  property->type = type;
  std::memcpy(property->name, name, nameLength + 1);
  return property;
}

// The record that the range, item and label calls act on; one must exist.
Viskor_Property* LastProperty() {
  TAMRIX_ASSERT(0 < NPropertys);
  return &Propertys[NPropertys - 1];
}

}  // namespace

void Viskor_AddGroup(const char* name) { AddProperty(VISKOR_PROPERTY_GROUP, name); }

// A comment has an empty name, so its text is empty until Viskor_SetLabel supplies one.
void Viskor_AddComment() { AddProperty(VISKOR_PROPERTY_COMMENT, ""); }

void Viskor_AddCallback(Viskor_CallbackType callback, const char* name) {
  TAMRIX_ASSERT(callback != NULL);
  AddProperty(VISKOR_PROPERTY_CALLBACK, name)->callback = callback;
}

void Viskor_AddBoolean(std::int32_t* value_IO, const char* name) {
  TAMRIX_ASSERT(value_IO != NULL);
  AddProperty(VISKOR_PROPERTY_BOOLEAN, name)->booleanValue = value_IO;
}

// length is the size of the whole buffer, terminator included.
void Viskor_AddString(char* str_IO, const char* name, std::int32_t length) {
  TAMRIX_ASSERT(str_IO != NULL);
  TAMRIX_ASSERT(0 < length);  // the text is cut at length - 1
  Viskor_Property* property = AddProperty(VISKOR_PROPERTY_STRING, name);
  property->stringValue = str_IO;
  property->stringLength = length;
}

void Viskor_AddInteger(std::int32_t* value_IO, const char* name) {
  TAMRIX_ASSERT(value_IO != NULL);
  AddProperty(VISKOR_PROPERTY_INTEGER, name)->integerValue = value_IO;
}

// The variable must already hold a value within the inclusive bounds: with 0 to 10, a current
// value of 12 fails the assertion. Set the variable before calling this.
void Viskor_SetIntegerRange(std::int32_t minValue, std::int32_t maxValue) {
  Viskor_Property* property = LastProperty();
  TAMRIX_ASSERT(property->type == VISKOR_PROPERTY_INTEGER);
  TAMRIX_ASSERT(minValue <= *property->integerValue);
  TAMRIX_ASSERT(*property->integerValue <= maxValue);
  property->minIntegerValue = minValue;
  property->maxIntegerValue = maxValue;
}

void Viskor_AddIntegerItem(const char* label) {
  Viskor_Property* property = LastProperty();
  TAMRIX_ASSERT(property->type == VISKOR_PROPERTY_INTEGER);
  TAMRIX_ASSERT(property->nItems < VISKOR_MAX_PROPERTY_ITEMS);
  TAMRIX_ASSERT(label != NULL);
  const std::size_t labelLength = std::strlen(label);
  TAMRIX_ASSERT(labelLength < VISKOR_PROPERTY_LABEL_LENGTH);
  // Items are numbered from 0 in call order; the extra byte copied is the terminator.
  std::memcpy(property->itemLabels[property->nItems++], label, labelLength + 1);
}

void Viskor_AddReal(double* value_IO, const char* name) {
  TAMRIX_ASSERT(value_IO != NULL);
  AddProperty(VISKOR_PROPERTY_REAL, name)->realValue = value_IO;
}

// As for integers, the current value must lie within the bounds. A NaN fails both comparisons.
void Viskor_SetRealRange(double minValue, double maxValue) {
  Viskor_Property* property = LastProperty();
  TAMRIX_ASSERT(property->type == VISKOR_PROPERTY_REAL);
  TAMRIX_ASSERT(minValue <= *property->realValue);
  TAMRIX_ASSERT(*property->realValue <= maxValue);
  property->minRealValue = minValue;
  property->maxRealValue = maxValue;
}

// Works on a record of any kind. After an automatic "Panel" group it labels the property that
// caused it, not the group.
void Viskor_SetLabel(const char* label) {
  Viskor_Property* property = LastProperty();
  TAMRIX_ASSERT(label != NULL);
  const std::size_t labelLength = std::strlen(label);
  TAMRIX_ASSERT(labelLength < VISKOR_PROPERTY_LABEL_LENGTH);
  std::memcpy(property->label, label, labelLength + 1);
}

std::int32_t Viskor_GetNPropertys() { return NPropertys; }

// Returns the record itself, so changes made through the pointer alter the registry. Valid ids run
// from 0 to the count minus 1.
Viskor_Property* Viskor_GetProperty(std::int32_t propertyId) {
  TAMRIX_ASSERT(0 <= propertyId);
  TAMRIX_ASSERT(propertyId < NPropertys);
  return &Propertys[propertyId];
}

// An empty label counts as none, so setting "" brings the name back.
const char* Viskor_GetPropertyLabel(const Viskor_Property* property) {
  return property->label[0] != '\0' ? property->label : property->name;
}
