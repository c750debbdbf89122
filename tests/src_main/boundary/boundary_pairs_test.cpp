// The partners of periodic, interface and touch-inlet positions, checked
// when the run starts: a partner face that cannot be used is refused with
// its item and bound, never indexed.
#include "boundary_harness.hpp"

namespace {

using namespace testing_boundary;

// Domain 1 of the kind under test (position 1, face 1), domain 2 an outlet
// named 'out' (position 2, face 2), face 3 listed by no domain, face 4 an
// inner face.
Layout grid(int partner) {
  Layout l;
  l.ncv = 3;
  l.domains = {{SubFace{1, {0, 0, 1}, 1.0, {}, partner}}, {SubFace{2}}};
  l.unlisted = {SubFace{3}};
  l.inner_faces = 1;
  return l;
}

const std::string outlet = bnd("NO=2, NAME='out', KIND='outlet', P=1.e5, U=0., V=0., W=0., T=300., YS=1.");
const std::string periodic = bnd("NO=7, NAME='pa', NAME2='pb', KIND='periodic'");
const std::string iface = bnd("NO=7, NAME='i', NAME2='j', KIND='interface', VEL='free-slip', TEMP='Neumann', "
                              "CONC='Neumann', YS=0.");
const std::string touch = bnd("NO=7, NAME='t', NAME2='out', KIND='touchinlet'");
const std::string touch_other = bnd("NO=7, NAME='t', NAME2='else', KIND='touchinlet'");

TEST_F(BoundaryStages, PartnersThatCanBeUsed) {
  struct Case {
    const std::string* group;
    int partner;
    int position;  // the partner's position, 0 for none
  } cases[] = {{&periodic, 3, 0}, {&iface, 3, 0}, {&iface, 2, 2}, {&touch, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.group);
    TearDown();
    SetUp();
    build(*c.group + outlet, grid(c.partner), {1});
    clear_output();
    ASSERT_TRUE(pairs());
    EXPECT_EQ(out(), "");
    EXPECT_EQ(pairs_.partner_position(1), c.position);
    EXPECT_EQ(pairs_.partner_position(2), 0);
  }
}

TEST_F(BoundaryStages, PartnersThatCannotBeUsedAreRefused) {
  const std::string sub_face = "it must be a boundary sub-face other than LBC_SSF(j) =";
  struct Case {
    const std::string* group;
    int partner;
    std::string bound;
  } cases[] = {
      {&periodic, 0, runtime::list_record(sub_face, 1)},
      {&periodic, 1, runtime::list_record(sub_face, 1)},  // its own face
      {&iface, 4, runtime::list_record(sub_face, 1)},     // an inner face
      {&touch, 5, runtime::list_record(sub_face, 1)},     // beyond the faces
      {&periodic, 2, runtime::list_record("it must be the far side of the pair, yet it is the face of position", 2)},
      {&touch, 3, runtime::list_record("it must be the face of a position of the boundary named ", "out")},
      {&touch_other, 2, runtime::list_record("it must be the face of a position of the boundary named ", "else")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.group + std::to_string(c.partner));
    TearDown();
    SetUp();
    build(*c.group + outlet, grid(c.partner), {1});
    clear_output();
    EXPECT_FALSE(pairs());
    const std::string kind = c.group == &periodic ? "periodic" : c.group == &iface ? "interface" : "touchinlet";
    EXPECT_EQ(out(), rec("### error : data error") + rec("BC no. =", 7, " BC kind : ", kind) +
                         rec("LCYCSF(1) =", c.partner) + c.bound + "\n" + rec("(list_bcpair)"));
  }
}

}  // namespace
