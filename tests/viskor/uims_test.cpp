// The property registry: declarations, the automatic panel, the bound
// variables as text, and the assertions of every declaration.
#include "viskor/lib/viskor_uims.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tamrix/expect_assertion.hpp"

namespace {

// A callback that is compared by address; the tests here do not need it to run.
void Nothing() {}

// The registry is one global table, and the tests address properties by index. It must be empty at
// the start, or those indices would shift.
class Registry : public ::testing::Test {
 protected:
  void SetUp() override { viskor_uims::reset(); }
  void TearDown() override { viskor_uims::reset(); }
};

// The names in order of their index, so one comparison checks the count, the order and any panel
// added automatically.
std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < Viskor_GetNPropertys(); ++i)
    names.push_back(Viskor_GetProperty(i)->name);
  return names;
}

TEST_F(Registry, EveryPropertyBelongsToAPanel) {
  std::int32_t flag = 0;
  // The first declaration is not a group, so "Panel" is put in front of it at index 0 and the flag
  // gets index 1. A group declared later adds no further automatic panel.
  Viskor_AddBoolean(&flag, "Flag");
  Viskor_AddGroup("Second");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Panel", "Flag", "Second"}));
  EXPECT_EQ(Viskor_GetProperty(0)->type, VISKOR_PROPERTY_GROUP);

  viskor_uims::reset();
  // A registry that starts with a group needs no automatic panel.
  Viskor_AddGroup("Mesh");
  Viskor_AddBoolean(&flag, "Flag");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Mesh", "Flag"}));

  viskor_uims::reset();
  Viskor_AddComment();  // a comment too gets the panel
  EXPECT_EQ(Names(), (std::vector<std::string>{"Panel", ""}));
}

TEST_F(Registry, RecordsBindTheProgramsVariables) {
  // mode must already lie in the range 0 to 4 that is declared for it below, because the range is
  // checked against the present value.
  std::int32_t flag = 0, mode = 2;
  double shift = 0.5;
  char title[16] = "";
  Viskor_AddGroup("Model");
  Viskor_AddCallback(Nothing, "Update");
  // Labels, ranges and items carry no property name: each applies to the property declared last,
  // so they must follow it directly.
  Viskor_SetLabel("update model");
  Viskor_AddBoolean(&flag, "Flag");
  Viskor_AddString(title, "Title", 16);
  Viskor_AddInteger(&mode, "Mode");
  Viskor_SetIntegerRange(0, 4);
  Viskor_AddIntegerItem("other");
  Viskor_AddIntegerItem("translate");
  Viskor_AddReal(&shift, "Shift");
  Viskor_SetRealRange(-1.0, 1.0);
  // The group counts too: "Model" is 0, "Update" 1, and so on up to "Shift" at 5. Labels, ranges
  // and items add no entries.
  ASSERT_EQ(Viskor_GetNPropertys(), 6);

  const Viskor_Property* update = Viskor_GetProperty(1);
  EXPECT_EQ(update->callback, &Nothing);
  EXPECT_STREQ(Viskor_GetPropertyLabel(update), "update model");
  const Viskor_Property* boolean = Viskor_GetProperty(2);
  EXPECT_EQ(boolean->booleanValue, &flag);
  EXPECT_STREQ(Viskor_GetPropertyLabel(boolean), "Flag");  // no label: the name
  const Viskor_Property* string = Viskor_GetProperty(3);
  EXPECT_EQ(string->stringValue, title);
  EXPECT_EQ(string->stringLength, 16);
  const Viskor_Property* integer = Viskor_GetProperty(4);
  EXPECT_EQ(integer->integerValue, &mode);
  EXPECT_EQ(integer->minIntegerValue, 0);
  EXPECT_EQ(integer->maxIntegerValue, 4);
  ASSERT_EQ(integer->nItems, 2);
  EXPECT_STREQ(integer->itemLabels[1], "translate");
  // A record binds one variable, so the pointer for the other type stays null.
  EXPECT_EQ(integer->realValue, nullptr);
  const Viskor_Property* real = Viskor_GetProperty(5);
  EXPECT_EQ(real->realValue, &shift);
  EXPECT_EQ(real->minRealValue, -1.0);
  EXPECT_EQ(real->maxRealValue, 1.0);
  EXPECT_EQ(real->integerValue, nullptr);
  // The two items belong to "Mode" and do not run over into the next record.
  EXPECT_EQ(real->nItems, 0);
}

TEST_F(Registry, CallbacksAndIdleFlag) {
  EXPECT_EQ(Viskor_GetViewRedrawCallback(), nullptr);
  EXPECT_EQ(Viskor_IdleEventIsEnabled(), 0);
  Viskor_SetViewRedrawCallback(Nothing);
  Viskor_SetViewEventCallback(Nothing);
  Viskor_SetIdleEventCallback(Nothing);
  Viskor_EnableIdleEvent();
  EXPECT_EQ(Viskor_GetViewRedrawCallback(), &Nothing);
  EXPECT_EQ(Viskor_GetViewEventCallback(), &Nothing);
  EXPECT_EQ(Viskor_GetIdleEventCallback(), &Nothing);
  EXPECT_EQ(Viskor_IdleEventIsEnabled(), 1);
  // The redraw callback differs: there a null pointer fails an assertion.
  Viskor_SetViewEventCallback(nullptr);  // allowed
  Viskor_SetIdleEventCallback(nullptr);
  EXPECT_EQ(Viskor_GetViewEventCallback(), nullptr);
  EXPECT_EQ(Viskor_GetIdleEventCallback(), nullptr);
}

TEST_F(Registry, VariablesAsText) {
  std::int32_t count = -3;
  double shift = 0.1;
  char title[300] = "";
  // No group is declared, so the automatic panel takes index 0 and the three variables get 1 to 3.
  Viskor_AddInteger(&count, "Count");
  Viskor_AddReal(&shift, "Shift");
  Viskor_AddString(title, "Title", sizeof title);
  const Viskor_Property* integer = Viskor_GetProperty(1);
  const Viskor_Property* real = Viskor_GetProperty(2);
  const Viskor_Property* string = Viskor_GetProperty(3);

  EXPECT_EQ(Viskor_GetPropertyString(integer), "-3");
  EXPECT_EQ(Viskor_GetPropertyString(real), "0.100000");
  // No caller-sized buffer: long texts come out whole.
  shift = 1e300;
  const std::string huge = Viskor_GetPropertyString(real);
  // 1e300 has 301 digits before the point; with the point and six decimals that makes 308
  // characters.
  EXPECT_EQ(huge.size(), 308u);
  EXPECT_EQ(huge.substr(0, 20), "10000000000000000525");
  EXPECT_EQ(huge.substr(301), ".000000");
  // The array was zeroed when declared, so leaving out its last byte keeps the terminator: 299
  // letters.
  std::memset(title, 'x', sizeof title - 1);
  EXPECT_EQ(Viskor_GetPropertyString(string), std::string(299, 'x'));
}

TEST_F(Registry, TextIntoVariables) {
  std::int32_t count = 5;
  double shift = 1.5;
  // Room for five characters and the terminator, which is why "hello world" ends up as "hello".
  char title[6] = "init";
  Viskor_AddInteger(&count, "Count");
  Viskor_AddReal(&shift, "Shift");
  Viskor_AddString(title, "Title", sizeof title);
  // The rows run in order on the same three variables, so an unchanged result shows the value left
  // by an earlier row. Adding or moving a row can change what the later ones expect.
  const struct {
    std::int32_t id;
    const char* text;
    const char* after;
  } cases[] = {
      {1, "abc", "5"},           // does not scan: unchanged
      {1, "", "5"},
      {1, "99999999999", "5"},   // beyond int32: unchanged
      {1, "12abc", "12"},        // as "%d" reads it
      {1, " -7", "-7"},
      {2, "x", "1.500000"},
      {2, "2.5", "2.500000"},
      {2, "1e-3", "0.001000"},
      {3, "hello world", "hello"},  // cut to the buffer less its terminator
      {3, "abc", "abc"},
      {3, "", ""},
  };
  for (const auto& c : cases) {
    const Viskor_Property* property = Viskor_GetProperty(c.id);
    Viskor_SetPropertyString(property, c.text);
    // Reading back through the text getter checks the stored value and its format together: "1e-3"
    // returns as "0.001000".
    EXPECT_EQ(Viskor_GetPropertyString(property), c.after) << property->name << " \"" << c.text
                                                           << "\"";
  }
}

// The range is compared with the variable as it stands when the range is declared. At declaration
// both values were 0, outside 5 to 10 and 1.0 to 3.0, so a check against that older value would
// fail here.
TEST_F(Registry, RangeCheckedAgainstThePresentValue) {
  std::int32_t mode = 0;
  double shift = 0.0;
  Viskor_AddInteger(&mode, "Mode");
  mode = 7;  // set inside the range before the range is declared
  Viskor_SetIntegerRange(5, 10);
  Viskor_AddReal(&shift, "Shift");
  shift = 2.0;
  Viskor_SetRealRange(1.0, 3.0);
  EXPECT_EQ(Viskor_GetProperty(1)->minIntegerValue, 5);
  EXPECT_EQ(Viskor_GetProperty(2)->maxRealValue, 3.0);
}

TEST_F(Registry, NamesAndLabelsBelowEightyCharacters) {
  std::int32_t v = 0;
  // The longest text allowed for a name, a label or an item; with the terminator it takes 80
  // bytes. The test of broken declarations covers 80 characters.
  const std::string n79(79, 'n');
  Viskor_AddInteger(&v, n79.c_str());
  Viskor_SetLabel(n79.c_str());
  Viskor_AddIntegerItem(n79.c_str());
  EXPECT_EQ(Viskor_GetProperty(1)->name, n79);
  EXPECT_EQ(Viskor_GetPropertyLabel(Viskor_GetProperty(1)), n79);
  EXPECT_EQ(Viskor_GetProperty(1)->itemLabels[0], n79);
}

using Declaration = std::function<void()>;
using RegistryDeathTest = Registry;

TEST_F(RegistryDeathTest, FullTableStops) {
  // In this style Google Test starts the test program anew for a death test instead of just
  // forking it, so the statements above the assertion run again in the child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::int32_t v = 0;
  Viskor_AddGroup("Full");
  // Counting starts at 1 because the group already holds one entry. The table is then exactly
  // full, which is still accepted.
  for (int i = 1; i < MAX_PROPERTYS; ++i) Viskor_AddBoolean(&v, "Flag");
  EXPECT_EQ(Viskor_GetNPropertys(), MAX_PROPERTYS);
  EXPECT_ASSERTION(Viskor_AddBoolean(&v, "Flag"), "NPropertys < MAX_PROPERTYS");
  // A full table refuses groups as well as variables.
  EXPECT_ASSERTION(Viskor_AddGroup("More"), "NPropertys < MAX_PROPERTYS");
}

TEST_F(RegistryDeathTest, BrokenDeclarationsStop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Static, so the lambdas without captures can use them and their addresses stay valid. Their
  // value of 0 decides the range rows: 0 lies below 5 and above -1.
  static std::int32_t mode = 0, flag = 0;
  static double shift = 0.0;
  static char title[8] = "";
  const std::string n80(80, 'n');
  // Each row pairs one faulty declaration with the text of the condition that must fail, so a row
  // does not pass because some other check stopped it first.
  const struct {
    Declaration declare;  // on a registry holding "Panel" and the integer "Mode"
    const char* condition;
  } cases[] = {
      {[] { Viskor_AddGroup(nullptr); }, "name != NULL"},
      {[&] { Viskor_AddGroup(n80.c_str()); }, "nameLength < VISKOR_PROPERTY_NAME_LENGTH"},
      {[] { Viskor_AddCallback(nullptr, "Update"); }, "callback != NULL"},
      {[] { Viskor_AddBoolean(nullptr, "Flag"); }, "value_IO != NULL"},
      {[] { Viskor_AddInteger(nullptr, "Count"); }, "value_IO != NULL"},
      {[] { Viskor_AddReal(nullptr, "Shift"); }, "value_IO != NULL"},
      {[] { Viskor_AddString(nullptr, "Title", 8); }, "str_IO != NULL"},
      {[] { Viskor_AddString(title, "Title", 0); }, "0 < length"},
      {[] { Viskor_SetViewRedrawCallback(nullptr); }, "callback != NULL"},
      {[] { Viskor_SetIntegerRange(5, 10); }, "minValue <= *property->integerValue"},
      {[] { Viskor_SetIntegerRange(-5, -1); }, "*property->integerValue <= maxValue"},
      {[] { Viskor_SetLabel(std::string(80, 'l').c_str()); },
       "labelLength < VISKOR_PROPERTY_LABEL_LENGTH"},
      {[] { Viskor_AddIntegerItem(nullptr); }, "label != NULL"},
      {[] { Viskor_AddIntegerItem(std::string(80, 'l').c_str()); },
       "labelLength < VISKOR_PROPERTY_LABEL_LENGTH"},
      {[] {
         // The loop runs once more than the limit, so the last round is the one that fails.
         for (int k = 0; k <= VISKOR_MAX_PROPERTY_ITEMS; ++k) Viskor_AddIntegerItem("item");
       },
       "property->nItems < VISKOR_MAX_PROPERTY_ITEMS"},
      {[] { Viskor_SetRealRange(0.0, 1.0); }, "property->type == VISKOR_PROPERTY_REAL"},
      {[] {
         // The flag becomes the last property, so the item would go to a property that is not an
         // integer.
         Viskor_AddBoolean(&flag, "Flag");
         Viskor_AddIntegerItem("item");
       },
       "property->type == VISKOR_PROPERTY_INTEGER"},
      {[] {
         // The real is now the last property, and an integer range does not fit it although 0.0
         // lies between the bounds.
         Viskor_AddReal(&shift, "Shift");
         Viskor_SetIntegerRange(0, 1);
       },
       "property->type == VISKOR_PROPERTY_INTEGER"},
      {[] {
         // shift is 0.0, below the lower bound; the next row puts it above the upper bound.
         Viskor_AddReal(&shift, "Shift");
         Viskor_SetRealRange(0.5, 1.0);
       },
       "minValue <= *property->realValue"},
      {[] {
         Viskor_AddReal(&shift, "Shift");
         Viskor_SetRealRange(-1.0, -0.5);
       },
       "*property->realValue <= maxValue"},
      {[] { Viskor_GetProperty(-1); }, "0 <= propertyId"},
      {[] { Viskor_GetProperty(2); }, "propertyId < NPropertys"},
      {[] { Viskor_SetPropertyString(Viskor_GetProperty(0), "x"); }, "0"},
      {[] {
         // The flag gets index 2, after "Panel" and "Mode". A Boolean has no text form, so the
         // getter stops on an assertion whose condition is plain 0, just as the setter does for a
         // group in the row above.
         Viskor_AddBoolean(&flag, "Flag");
         Viskor_GetPropertyString(Viskor_GetProperty(2));
       },
       "0"},
  };
  for (const auto& c : cases) {
    // Each row gets a new registry, so the indices 0 and 1 mean the same in all of them and "Mode"
    // is the property declared last.
    viskor_uims::reset();
    Viskor_AddInteger(&mode, "Mode");
    EXPECT_ASSERTION(c.declare(), c.condition);
  }
  // With an empty registry there is no last property for a label or an item to attach to.
  viskor_uims::reset();
  EXPECT_ASSERTION(Viskor_SetLabel("x"), "0 < NPropertys");
  EXPECT_ASSERTION(Viskor_AddIntegerItem("x"), "0 < NPropertys");
}

}  // namespace
