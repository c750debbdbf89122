/*
 * Reads the initial groups from the start of the control file and tests them against the fluid and
 * solid materials, which must have been read before. For each group, read_groups makes a fresh
 * Group filled with not-given markers, lets the namelist reader fill it, passes it to InitialCheck
 * and copies an accepted one to the out fields. InitialCheck remembers the material numbers and
 * counts across groups, so that at the end of the file it can tell which material has no group.
 * The first fault writes its lines and travels up as false until nml_init turns it into ierr 1.
 */
#include "pre/input/read_initial.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "control/control_file.hpp"
#include "control/module_material.hpp"
#include "control/module_model.hpp"
#include "control/nml_check.hpp"
#include "control/units.hpp"
#include "runtime/listio.hpp"
#include "runtime/namelist.hpp"
#include "runtime/units.hpp"

namespace {

using runtime::units::list;
// The checks compare with this marker by ==, so a key given exactly this value counts as not
// given.
constexpr double undef = control::undef_d;

// The keys of one initial group; every key holds its not-given marker
// before each group.
struct Group {
  std::int32_t IMAT_U = control::undef_i;
  double T = undef, P = undef, U = undef, V = undef, W = undef, DENS = undef;
  std::array<double, 2> VSGM;
  std::array<double, nml_init_mcomp> YS;
  std::array<double, nml_init_mrans> AKS;
  // The arrays have no initial value of their own, so the whole capacity is filled; a group that
  // gives only some elements then leaves the marker in the rest.
  Group() {
    VSGM.fill(undef);
    YS.fill(undef);
    AKS.fill(undef);
  }
};

// The bindings refer to the members of g, so g must outlive the returned object and the read that
// uses it.
runtime::NamelistGroup group_keys(Group& g) {
  runtime::NamelistGroup k("INITIAL");
  k.bind("IMAT_U", g.IMAT_U);
  k.bind("T", g.T);
  k.bind("P", g.P);
  k.bind("U", g.U);
  k.bind("V", g.V);
  k.bind("W", g.W);
  k.bind("VSGM", std::span<double>(g.VSGM));
  k.bind("YS", std::span<double>(g.YS));
  k.bind("DENS", g.DENS);
  k.bind("AKS", std::span<double>(g.AKS));
  return k;
}

// Materials are numbered from 1; with nflud 0 the loop does not run and no number is a fluid.
bool is_fluid(std::int32_t imat) {
  for (std::int32_t i = 1; i <= module_material::nflud; ++i)
    if (module_material::fluid_mat(i).imat_u == imat) return true;
  return false;
}

bool is_solid(std::int32_t imat) {
  for (std::int32_t i = 1; i <= module_material::nsold; ++i)
    if (module_material::solid_mat(i).imat_u == imat) return true;
  return false;
}

// The checks of the groups read so far and of the group being read. Each
// check writes its fault's lines on the error unit and returns false.
class InitialCheck {
 public:
  InitialCheck(int eunit, int lunit, int ncomp, int nrans)
      : eunit_(eunit), lunit_(lunit), ncomp_(ncomp), nrans_(nrans) {}

  // Once common has passed, the sign of IMAT_U alone selects the path. A negative number needs no
  // more than its material number and T, so the other fields of an accepted solid group may still
  // hold markers when keep copies them.
  bool group(Group& g) {
    if (!common(g)) return false;
    if (g.IMAT_U < 0) {
      list(lunit_, " ### ATT: Solid material");
      list(lunit_, " [&initial: ys,p,u,v,w,vsgm,dens,aks]", "are NEGLECTED");
      return true;
    }
    return fluid(g);
  }
  bool end_of_file() const;

 private:
  // Returns false in every case, so that a check can end in "condition || data_error(...)" and
  // both report and fail in one expression.
  bool data_error(std::string_view line) const {
    list(eunit_, "### error : data error");
    list(eunit_, line);
    return false;
  }
  // Not given: "lack of data : " and the key as one literal.
  bool given(double v, std::string_view lack) const { return v != undef || data_error(lack); }
  // Tested as v > 0.0 rather than by refusing v <= 0.0, so a NaN fails as well.
  bool above_zero(double v, std::string_view key_eq) const {
    if (v > 0.0) return true;
    list(eunit_, "### error : data error");
    list(eunit_, key_eq, v);
    list(eunit_, "it must be > 0");
    return false;
  }
  // The marker test comes first, so a missing key is reported as lacking and its marker is not
  // printed as a value.
  bool given_above_zero(double v, std::string_view lack, std::string_view key_eq) const {
    return given(v, lack) && above_zero(v, key_eq);
  }
  bool common(const Group& g);
  bool fluid(Group& g) const;
  bool mass_fractions(const Group& g) const;
  bool turbulence(Group& g) const;

  int eunit_, lunit_, ncomp_, nrans_;
  // Material numbers of the groups so far, used for the duplicate test and, at the end of the
  // file, to find materials without a group.
  std::vector<std::int32_t> seen_;
  int nfluid_ = 0;
  int nsolid_ = 0;
};

// Reads: IMAT_U, T and the materials. Writes: the group counts and the
// numbers seen.
bool InitialCheck::common(const Group& g) {
  // Must come before the sign and table tests, which would take the marker for a material number.
  if (g.IMAT_U == control::undef_i) return data_error("lack of data : IMAT_U");
  if (g.IMAT_U == 0) {
    list(eunit_, "### ERR: IMAT_U=0 is NOT supported");
    list(eunit_, "### IMAT_U > 0 or IMAT_U < 0");
    return false;
  }
  // The counts go up before the duplicate test. That does no harm, because a duplicate ends the
  // reading and end_of_file, the only user of the counts, is then not called.
  if (is_fluid(g.IMAT_U)) {
    ++nfluid_;
  } else if (is_solid(g.IMAT_U)) {
    ++nsolid_;
  } else {
    // A number that no fluid or solid group has would be checked as a
    // material of its sign and then counted nowhere: refused here.
    list(eunit_, "### error : data error");
    list(eunit_, "IMAT_U =", g.IMAT_U);
    list(eunit_, "no fluid or solid group has this material number");
    return false;
  }
  if (std::find(seen_.begin(), seen_.end(), g.IMAT_U) != seen_.end()) {
    list(eunit_, "### error : data error");
    list(eunit_, "IMAT_U =", g.IMAT_U);
    list(eunit_, "this IMAT_U have been defined");
    return false;
  }
  seen_.push_back(g.IMAT_U);
  return given_above_zero(g.T, "lack of data : t", "t = ");
}

// Reads: the values of a fluid's group. Writes: VSGM := 0.0 when its first
// value is not given; AKS := 0.0 without the turbulence switch.
bool InitialCheck::fluid(Group& g) const {
  // The chain stops at its first failing test, so one fault is reported per group, in the order
  // dens, ys, p, u, v, w. The velocities only have to be given; zero and negative values pass.
  if (!given_above_zero(g.DENS, "lack of data : dens", "dens = ") || !mass_fractions(g) ||
      !given_above_zero(g.P, "lack of data : p", "p = ") || !given(g.U, "lack of data : u") ||
      !given(g.V, "lack of data : v") || !given(g.W, "lack of data : w"))
    return false;
  // The first value decides for the pair: without it both become 0.0, even if the second was
  // given. With it both must be above zero, so a group giving only vsgm(1) = 0.5 fails for lack of
  // vsgm(2).
  if (g.VSGM[0] == undef) {
    g.VSGM = {0.0, 0.0};
  } else if (!above_zero(g.VSGM[0], "vsgm(1) = ") ||
             !given_above_zero(g.VSGM[1], "lack of data : vsgm(2)", "vsgm(2) = ")) {
    return false;
  }
  return turbulence(g);
}

// The fractions need not add up to 1: values 2 and 6 pass with the sum 8, and nothing is scaled
// here. With ncomp 0 the sum stays 0.0 and the group is refused.
bool InitialCheck::mass_fractions(const Group& g) const {
  double sum = 0.0;
  for (int i = 1; i <= ncomp_; ++i) {
    const double y = g.YS[static_cast<std::size_t>(i - 1)];
    if (y == undef) {
      list(eunit_, "### error : data error");
      list(eunit_, "lack of data : ys(ICOM)");
      list(eunit_, "ICOM =", i);
      return false;
    }
    if (y < 0.0) {
      list(eunit_, "### error : data error");
      list(eunit_, "ys(ICOM) = ", y);
      list(eunit_, "ICOM =", i);
      list(eunit_, "it must be >= 0");
      return false;
    }
    sum += y;
  }
  if (sum > 0.0) return true;
  list(eunit_, "### error : data error");
  // The values are gathered in one record first, so that all of them appear on the same line after
  // "ys = ".
  runtime::ListRecord values;
  values << "ys = ";
  for (int i = 0; i < ncomp_; ++i) values << g.YS[static_cast<std::size_t>(i)];
  runtime::units::write(eunit_, values.str());
  list(eunit_, "sum of them must be > 0");
  return false;
}

// Without the model switch any given values are overwritten with zeros, so keep copies no markers.
// With it, only the first nrans values are tested.
bool InitialCheck::turbulence(Group& g) const {
  if (!module_model::ke_or_rsm) {
    g.AKS.fill(0.0);
    return true;
  }
  for (int i = 1; i <= nrans_; ++i) {
    const double a = g.AKS[static_cast<std::size_t>(i - 1)];
    if (a == undef) {
      list(eunit_, "### error : data error");
      list(eunit_, "lack of data : aks(IMD)");
      list(eunit_, "IMD =", i);
      return false;
    }
    if (a < 0.0) {
      list(eunit_, "### error : data error");
      list(eunit_, "aks(IMD) = ", a);
      list(eunit_, "it must be >= 0");
      list(eunit_, "IMD =", i);
      return false;
    }
  }
  return true;
}

// Reads: the numbers seen and the group counts. Writes: the line of the
// first material without its group, or of groups that do not add up.
bool InitialCheck::end_of_file() const {
  // Runs only when every group was accepted, so seen_ and the counts are complete.
  const auto seen = [&](std::int32_t imat) { return std::find(seen_.begin(), seen_.end(), imat) != seen_.end(); };
  for (std::int32_t i = 1; i <= module_material::nflud; ++i) {
    const std::int32_t imat = module_material::fluid_mat(i).imat_u;
    if (seen(imat)) continue;
    list(eunit_, "### ERR-1: IMAT_U=", imat, " Initial condition is NOT specified in", " namelist/initial");
    return false;
  }
  for (std::int32_t i = 1; i <= module_material::nsold; ++i) {
    const std::int32_t imat = module_material::solid_mat(i).imat_u;
    if (seen(imat)) continue;
    list(eunit_, "### ERR-2: IMAT_U=", imat, " Initial condition is NOT specied in", " namelist/initial");
    return false;
  }
  // Both loops have passed, so every listed fluid has a group; a count of 0 here means that the
  // fluid table itself is empty.
  if (nfluid_ == 0) {
    if (nsolid_ == 0) {
      list(eunit_, "### ERR: namelist/initial must be specified");
    } else {
      list(eunit_, "### ERR: NO fluid field exists");
      list(eunit_, "### ERR: This case is NOT supported yet");
    }
    return false;
  }
  // Catches a number listed more than once in the material tables: two fluid entries numbered 1
  // are both satisfied by one initial group, giving 1 against 2.
  if (nfluid_ + nsolid_ != module_material::nflud + module_material::nsold) {
    list(eunit_, "### ERR-28: no. of namelist-initial NOT equal to", "namelist-fluid + namelist-solid");
    return false;
  }
  return true;
}

// Writes: the out fields from an accepted group.
void keep(const Group& g, int ncomp, int nrans, double& t, std::span<double> ys, double& p,
          std::span<double, 3> uvw, std::span<double, 2> vsgm, std::span<double> aks) {
  // Overwrites what the group before left, which is why the out fields end with the last accepted
  // group.
  t = g.T;
  p = g.P;
  uvw[0] = g.U;
  uvw[1] = g.V;
  uvw[2] = g.W;
  vsgm[0] = g.VSGM[0];
  vsgm[1] = g.VSGM[1];
  std::copy_n(g.YS.begin(), std::min<std::size_t>(static_cast<std::size_t>(ncomp), ys.size()), ys.begin());
  std::copy_n(g.AKS.begin(), std::min<std::size_t>(static_cast<std::size_t>(nrans), aks.size()), aks.begin());
}

// Reads the groups one after another; false after the first fault.
bool read_groups(int ncomp, int nrans, double& t, std::span<double> ys, double& p, std::span<double, 3> uvw,
                 std::span<double, 2> vsgm, std::span<double> aks) {
  const int eunit = control::err_unit;
  InitialCheck check(eunit, control::log_unit, ncomp, nrans);
  runtime::NamelistFile& file = control::control_file(control::ifli);
  // Earlier group reads may have left the file at any position, and initial groups before that
  // point would be missed.
  file.rewind();
  for (;;) {
    // Made anew in each pass, so a key left out of one group cannot inherit the value of the group
    // before.
    Group g;
    const int status = file.read(group_keys(g));
    // A negative status is the normal end of the loop, and the result then rests on the tests
    // across groups; a positive one is a read error.
    if (status < 0) return check.end_of_file();
    if (status > 0) {
      int ierr = 0;
      control::nml_errmsg0(eunit, status, "initial", ierr);
      list(eunit, "### ERR: reading error in namelist/initial");
      return false;
    }
    if (!check.group(g)) return false;
    keep(g, ncomp, nrans, t, ys, p, uvw, vsgm, aks);
  }
}

}  // namespace

void nml_init(const int& NCOMP, const int& NRANS, double& t, std::span<double> ys, double& p,
              std::span<double, 3> uvw, std::span<double, 2> vsgm, std::span<double> aks, int& ierr) {
  const int eunit = control::err_unit;
  ierr = 0;
  // The capacities are tested before any reading because the checks index YS and AKS up to these
  // counts.
  control::nml_chksiz(eunit, "mcomp", nml_init_mcomp, NCOMP, "nml_init", ierr);
  if (ierr == 0) control::nml_chksiz(eunit, "mrans", nml_init_mrans, NRANS, "nml_init", ierr);
  // A negative count becomes 0 here, since its conversion to std::size_t below would give a huge
  // number.
  const int ncomp = std::max(NCOMP, 0);
  const int nrans = std::max(NRANS, 0);
  if (ierr == 0 && (ys.size() < static_cast<std::size_t>(ncomp) || aks.size() < static_cast<std::size_t>(nrans)))
    ierr = 1;  // out fields shorter than the counts: a caller's fault, reported as a failed read
  if (ierr == 0 && read_groups(ncomp, nrans, t, ys, p, uvw, vsgm, aks)) return;
  list(eunit, "(nml_init)");
  ierr = 1;
}

void read_initial(const pre::GridCounts& c, int& START, int& ierr) {
  ierr = 0;
  if (START >= 0) return;  // a restart: the initial groups are not read
  // Set before the groups are read, so START is 0 after a failure too.
  START = 0;
  // Out fields of the capacities; nml_init refuses counts above them.
  double t = 0.0, p = 0.0;
  std::array<double, nml_init_mcomp> ys{};
  std::array<double, nml_init_mrans> aks{};
  std::array<double, 3> uvw{};
  std::array<double, 2> vsgm{};
  // Keeps first() inside the array, as a longer length is undefined: a count of 25 gives 20
  // species values and -1 gives 0. nml_init still gets the unclamped count and can refuse it.
  const auto within = [](int n, std::size_t cap) { return std::min(static_cast<std::size_t>(std::max(n, 0)), cap); };
  nml_init(c.NCOMP, c.NRANS, t, std::span<double>(ys).first(within(c.NCOMP, ys.size())), p, uvw, vsgm,
           std::span<double>(aks).first(within(c.NRANS, aks.size())), ierr);
  if (ierr == 0) return;
  list(control::err_unit, "(read_initial)");
  ierr = 1;
}
