// Runs the boundary reader on a control file of boundary groups, and builds
// the message lines the tests expect from their items.
#pragma once

#include <string>

#include "control/harness.hpp"
#include "control/module_boundary.hpp"
#include "runtime/listio.hpp"

namespace testing_control {

// One expected record (a list-directed line and its line end).
template <class... T>
std::string rec(const T&... items) {
  return runtime::list_record(items...) + "\n";
}

// One boundary group of the given items.
inline std::string bnd(const std::string& items) { return " &boundary " + items + " /\n"; }

// What the reader is given besides the control file.
struct BoundaryArgs {
  int ncomp = 2;
  int nrans = 0;
  bool scalar = false;
  bool two_phase = false;
  int ipalph1 = 1;
  int ipalph2 = 2;
};

class BoundaryTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    module_boundary::reset();
  }
  // Runs the reader in the build that is set; returns the error flag.
  int read(const std::string& text, const BoundaryArgs& a = {}) {
    control_file(text, 10);
    int ierr = 7;
    module_boundary::inputdata(10, 6, 6, a.ncomp, a.nrans, a.scalar, a.two_phase, has_firewall, a.ipalph1,
                               a.ipalph2, ierr);
    return ierr;
  }
  // The reader's closing line, and the head of a check's message.
  static std::string closing() { return rec("(module_boundary)    ", "(inputdata)"); }
  static std::string head(int no, const std::string& kind, const std::string& first = "### error : data error") {
    return rec(first) + rec("BC no. =", no) + rec("BC kind :", kind);
  }
  bool has_firewall = false;
};

}  // namespace testing_control
