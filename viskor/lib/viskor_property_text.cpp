// Bound variables to and from text.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "tamrixlib/lib/tamrix_assert.hpp"
#include "viskor_uims.hpp"

// Accepts leading white space and ignores what follows the digits, so "12abc" gives 12. On failure
// the output keeps its old value.
bool viskor_uims::ScanInteger(const char* text, std::int32_t* value_OUT) {
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so an older ERANGE would otherwise reject
  // good text.
  errno = 0;
  const long long value = std::strtoll(text, &end, 10);
  // The wider type lets the range be tested before narrowing: "3000000000" is read correctly, then
  // refused.
  if (end == text || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return false;
  *value_OUT = static_cast<std::int32_t>(value);
  return true;
}

bool viskor_uims::ScanReal(const char* text, double* value_OUT) {
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text) return false;
  *value_OUT = value;  // beyond the double range: infinite, as "%lf" reads it
  return true;
}

// Numeric text that cannot be read leaves the bound variable unchanged, since the scan results are
// not passed on.
void Viskor_SetPropertyString(const Viskor_Property* property, const char* buf) {
  switch (property->type) {
    case VISKOR_PROPERTY_STRING: {
      const std::size_t length =
          strnlen(buf, static_cast<std::size_t>(property->stringLength - 1));
      // The text is cut to leave room for the terminator: with stringLength 5, "viskor" is stored
      // as "visk". memmove allows buf to overlap the variable.
      std::memmove(property->stringValue, buf, length);
      property->stringValue[length] = '\0';
      return;
    }
    case VISKOR_PROPERTY_INTEGER:
      viskor_uims::ScanInteger(buf, property->integerValue);
      return;
    case VISKOR_PROPERTY_REAL:
      viskor_uims::ScanReal(buf, property->realValue);
      return;
    default:
      TAMRIX_ASSERT(0);
  }
}

std::string Viskor_GetPropertyString(const Viskor_Property* property) {
  switch (property->type) {
    case VISKOR_PROPERTY_STRING:
      // The bound keeps the read inside the buffer even if the program filled it without a
      // terminator.
      return std::string(property->stringValue,
                         strnlen(property->stringValue,
                                 static_cast<std::size_t>(property->stringLength)));
    case VISKOR_PROPERTY_INTEGER:
      return std::to_string(*property->integerValue);  // "%d"
    case VISKOR_PROPERTY_REAL:
      return std::to_string(*property->realValue);  // "%f"
    default:
      TAMRIX_ASSERT(0);
  }
  return {};
}
