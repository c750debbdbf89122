/*
 * Fills the initial-value table t from the control file. One pass reads the "initial" groups; when
 * EULER2PH is 1, the file is rewound and a second pass reads the E2P_INIT groups. Each group is
 * cleared, read, checked and then copied to the domains whose material number matches, so t is
 * filled group by group. A ReadList gathered in the first pass is compared with the declared
 * materials at the end. Faults leave in two ways: error_stop ends the run on the spot, while a
 * false return travels up to nml_init, which turns it into ierr 1.
 */
#include "src_main/files/nml_init.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "control/control_file.hpp"
#include "control/error_stop.hpp"
#include "control/module_Euler2ph.hpp"
#include "control/module_material.hpp"
#include "control/module_scalar.hpp"
#include "control/nml_check.hpp"
#include "control/parallel_context.hpp"
#include "control/units.hpp"
#include "runtime/listio.hpp"
#include "runtime/namelist.hpp"
#include "runtime/units.hpp"
#include "src_main/driver/module_dimension.hpp"

namespace solver {

namespace {

using runtime::units::list;

// A key that still equals this value after a read counts as not given. Exact comparison works
// because the value is only copied, not computed.
constexpr double unset = control::undef_d;
constexpr std::int32_t unset_i = control::undef_i;
// Entries of YS and YS2, and of AKS.
constexpr int mcomp = 200;
// The checks and copies index the key arrays up to NCOMP and NRANS without a bounds test, so
// read_groups passes both sizes to nml_chksiz before it reads a group.
constexpr int mrans = 50;

constexpr std::string_view stop_initial = "namelist/initial";
constexpr std::string_view stop_two_init = "namelist/two_init";

struct InitialKeys {
  std::int32_t IMAT_U = unset_i;
  double T = unset, P = unset, U = unset, V = unset, W = unset, DENS = unset;
  std::array<double, 2> VSGM{};
  std::array<double, mcomp> YS{};
  std::array<double, mrans> AKS{};
  InitialKeys() { clear(); }
  // Runs before each read. Without it, a key left out of one group would silently keep the value
  // of the group before, and the "lack of data" checks would miss it.
  void clear() {
    IMAT_U = unset_i;
    T = P = U = V = W = DENS = unset;
    VSGM.fill(unset);
    YS.fill(unset);
    AKS.fill(unset);
  }
  // The bindings are the only way values get from file.read into this object: the group is built
  // once and reused for each read. The object therefore has to outlive the group and stay where it
  // is.
  runtime::NamelistGroup group() {
    runtime::NamelistGroup g("initial");
    g.bind("IMAT_U", IMAT_U);
    g.bind("T", T);
    g.bind("YS", std::span<double>(YS));
    g.bind("P", P);
    g.bind("U", U);
    g.bind("V", V);
    g.bind("W", W);
    g.bind("VSGM", std::span<double>(VSGM));
    g.bind("DENS", DENS);
    g.bind("AKS", std::span<double>(AKS));
    return g;
  }
};

struct TwoPhaseKeys {
  std::int32_t IMAT_U = unset_i;
  double T2 = unset, U2 = unset, V2 = unset, W2 = unset, DENS2 = unset;
  std::array<double, mcomp> YS2{};
  TwoPhaseKeys() { clear(); }
  void clear() {
    IMAT_U = unset_i;
    T2 = U2 = V2 = W2 = DENS2 = unset;
    YS2.fill(unset);
  }
  runtime::NamelistGroup group() {
    runtime::NamelistGroup g("E2P_INIT");
    g.bind("IMAT_U", IMAT_U);
    g.bind("T2", T2);
    g.bind("YS2", std::span<double>(YS2));
    g.bind("U2", U2);
    g.bind("V2", V2);
    g.bind("W2", W2);
    g.bind("DENS2", DENS2);
    return g;
  }
};

std::string err_head(int n) { return "### ERR-" + std::to_string(n) + " : data error"; }

// "### ERR-n : data error" and "lack of data : key"; false (a return).
bool lack(int eu, int n, std::string_view key) {
  list(eu, err_head(n));
  list(eu, "lack of data : ", key);
  return false;
}
// "### ERR-n : data error", the value, "it must be > 0"; false.
bool not_above_zero(int eu, int n, std::string_view key_eq, double v) {
  list(eu, err_head(n));
  list(eu, key_eq, v);
  list(eu, "it must be > 0");
  return false;
}

std::int32_t fluid_imat(int i) { return module_material::fluid_mat(i).imat_u; }
std::int32_t solid_imat(int i) { return module_material::solid_mat(i).imat_u; }

// The group's material number and its temperature: both phases stop on
// their faults.
void material(int eu, std::int32_t imat, std::string_view stop_name) {
  // The unset test comes first so that a missing number is reported as missing. After both tests
  // the sign can be relied on: positive selects the fluid groups, negative the solid ones.
  if (imat == unset_i) {
    lack(eu, 2, "IMAT_U");
    error_stop(1, stop_name);
  }
  if (imat == 0) {
    list(eu, "### ERR-5: IMAT_U=0 is NOT supported");
    list(eu, "### IMAT_U > 0 or IMAT_U < 0");
    error_stop(1, stop_name);
  }
}
void temperature(int eu, double t, std::string_view stop_name) {
  if (t == unset) {
    lack(eu, 9, "t");
    error_stop(1, stop_name);
  }
  if (t <= 0.0) {
    not_above_zero(eu, 10, "t = ", t);
    error_stop(1, stop_name);
  }
}

// Mass fractions 1..ncomp of either phase ("ys" or "ys2"): each given and
// >= 0, their sum > 0 (no species at all is the sum's fault). False after
// the fault's lines.
bool mass_fractions(int eu, int ncomp, std::string_view ys, const std::array<double, mcomp>& y) {
  const std::string name(ys);
  // Writes all the fractions as one record, so the user sees the values that made the sum fail.
  // With ncomp below 1 the record holds just the name.
  const auto sum_fault = [&] {
    list(eu, err_head(13));
    runtime::ListRecord values;
    values << name + " = ";
    for (int i = 0; i < ncomp; ++i) values << y[static_cast<std::size_t>(i)];
    runtime::units::write(eu, values.str());
    list(eu, "sum of them must be > 0");
    return false;
  };
  if (ncomp < 1) return sum_fault();
  double sum = 0.0;
  for (int i = 1; i <= ncomp; ++i) {
    const double v = y[static_cast<std::size_t>(i - 1)];
    if (v == unset) {
      lack(eu, 11, name + "(ICOM)");
      list(eu, "ICOM =", i);
      return false;
    }
    if (v < 0.0) {
      list(eu, err_head(12));
      list(eu, name + "(ICOM) = ", v);
      list(eu, "ICOM =", i);
      list(eu, "it must be >= 0");
      return false;
    }
    sum += v;
  }
  // The sum need not be 1: fractions 2 and 6 add up to 8 and pass. Scaling is left to normalise in
  // read_initial.cpp, which acts on the field.
  return sum > 0.0 || sum_fault();
}

bool velocity(int eu, double u, double v, double w) {
  if (u == unset) return lack(eu, 18, "u");
  if (v == unset) return lack(eu, 19, "v");
  if (w == unset) return lack(eu, 20, "w");
  return true;
}

// The values of a fluid's initial group, in the order of the numbered
// checks; VSGM becomes (0, 0) when its scale is not given, AKS zeros
// without transported scalars. False after a fault that returns.
bool fluid_values(int eu, InitialKeys& k) {
  using module_dimension::NCOMP;
  using module_dimension::NRANS;
  if (k.DENS == unset) return lack(eu, 16, "dens");
  if (k.DENS <= 0.0) return not_above_zero(eu, 17, "dens = ", k.DENS);
  if (!mass_fractions(eu, NCOMP, "ys", k.YS)) return false;
  if (k.P == unset) return lack(eu, 14, "p");
  if (k.P <= 0.0) return not_above_zero(eu, 15, "p = ", k.P);
  if (!velocity(eu, k.U, k.V, k.W)) return false;
  // The first entry alone decides whether the pair counts as given; a second entry without it is
  // replaced by 0. Once the first is given, both must be above zero.
  if (k.VSGM[0] == unset) {
    k.VSGM = {0.0, 0.0};
  } else {
    if (k.VSGM[0] <= 0.0) return not_above_zero(eu, 21, "vsgm(1) = ", k.VSGM[0]);
    if (k.VSGM[1] == unset) return lack(eu, 22, "vsgm(2)");
    if (k.VSGM[1] <= 0.0) return not_above_zero(eu, 23, "vsgm(2) = ", k.VSGM[1]);
  }
  // Values of AKS in the file are dropped unchecked here, so a control file that still has them
  // remains valid when scalars are off.
  if (!module_scalar::scalar_on) {
    k.AKS.fill(0.0);
    return true;
  }
  // Entries beyond NRANS are neither checked nor stored.
  for (int i = 1; i <= NRANS; ++i) {
    const double a = k.AKS[static_cast<std::size_t>(i - 1)];
    if (a == unset) {
      lack(eu, 24, "aks(IMD)");
      list(eu, "IMD =", i);
      return false;
    }
    if (a < 0.0) {
      list(eu, err_head(25));
      list(eu, "aks(IMD) = ", a);
      list(eu, "it must be >= 0");
      list(eu, "IMD =", i);
      return false;
    }
  }
  return true;
}

// Whether domain d belongs to material imat: a fluid domain by its fluid
// group, a solid one by its solid group.
bool of_material(const iarr1& MAT_NO, int d, std::int32_t imat) {
  // The sign of MAT_NO picks the list and its size the position: MAT_NO(d) = -2 means solid group
  // 2, so the domain matches imat -5 if that group's number is -5. The sign test must stay before
  // the lookup, since it keeps a wrong-signed index out of it. A value of 0 matches nothing.
  const int m = MAT_NO(d);
  if (imat > 0) return m > 0 && fluid_imat(m) == imat;
  return m < 0 && solid_imat(-m) == imat;
}

void store_initial(const iarr1& MAT_NO, int NMAT, const InitialKeys& k, InitTable& t) {
  using module_dimension::NCOMP;
  using module_dimension::NRANS;
  const bool scalars = module_scalar::scalar_on;
  for (int d = 1; d <= NMAT; ++d) {
    // Several domains may share a material, so the loop goes on after a match. Domains of other
    // materials keep what the table already holds.
    if (!of_material(MAT_NO, d, k.IMAT_U)) continue;
    t.T(d) = k.T;
    t.DENS(d) = k.DENS;
    const bool fluid = k.IMAT_U > 0;
    // A solid's flow keys were not checked and may still hold the unset value, so zeros are stored
    // in their place.
    t.P(d) = fluid ? k.P : 0.0;
    t.U(d) = fluid ? k.U : 0.0;
    t.V(d) = fluid ? k.V : 0.0;
    t.W(d) = fluid ? k.W : 0.0;
    for (int i = 1; i <= NCOMP; ++i) t.YS(d, i) = fluid ? k.YS[static_cast<std::size_t>(i - 1)] : 0.0;
    for (int i = 1; i <= 2; ++i) t.VSGM(d, i) = fluid ? k.VSGM[static_cast<std::size_t>(i - 1)] : 0.0;
    // With scalars off, the table's AKS entries are left untouched.
    if (scalars)
      for (int i = 1; i <= NRANS; ++i) t.AKS(d, i) = fluid ? k.AKS[static_cast<std::size_t>(i - 1)] : 0.0;
  }
}

void store_two_phase(const iarr1& MAT_NO, int NMAT, const TwoPhaseKeys& k, InitTable& t) {
  for (int d = 1; d <= NMAT; ++d) {
    if (!of_material(MAT_NO, d, k.IMAT_U)) continue;
    const bool fluid = k.IMAT_U > 0;
    t.T2(d) = k.T2;
    t.DENS2(d) = k.DENS2;
    t.U2(d) = fluid ? k.U2 : 0.0;
    t.V2(d) = fluid ? k.V2 : 0.0;
    t.W2(d) = fluid ? k.W2 : 0.0;
    for (int i = 1; i <= module_dimension::NCOMP; ++i) t.YS2(d, i) = fluid ? k.YS2[static_cast<std::size_t>(i - 1)] : 0.0;
  }
}

// The groups read so far: their material numbers in reading order, how
// many fluid and solid groups they matched, and how many matched none.
struct ReadList {
  // Filled only after the duplicate test, so each number appears once.
  std::vector<std::int32_t> imat;
  int nfluid = 0;
  int nsolid = 0;
  // Lets complete notice a group whose number belongs to no declared material; such a group
  // changes no other count.
  int unmatched = 0;
  bool has(std::int32_t m) const { return std::find(imat.begin(), imat.end(), m) != imat.end(); }
};

// Every initial group to the end of the file. False after a fault that
// returns.
bool initial_groups(runtime::NamelistFile& file, const iarr1& MAT_NO, int NMAT, InitTable& t, ReadList& read) {
  const int eu = control::err_unit;
  InitialKeys k;
  const runtime::NamelistGroup group = k.group();
  for (;;) {
    k.clear();
    const int status = file.read(group);
    // A negative status ends the pass normally, even if no group was found; complete deals with
    // that case later.
    if (status < 0) return true;
    int bad = 0;
    control::nml_errmsg0(eu, status, "initial", bad);
    if (bad != 0) {
      list(eu, "### ERR-1: reading error");
      error_stop(1, stop_initial);
    }
    material(eu, k.IMAT_U, stop_initial);
    // Kept to tell whether this group raises either count. With one fluid material numbered 1, a
    // group with IMAT_U=1 raises nfluid to 1, while one with IMAT_U=7 changes neither count and
    // goes to unmatched.
    const int matched = read.nfluid + read.nsolid;
    if (k.IMAT_U > 0)
      for (int i = 1; i <= module_material::nflud; ++i) read.nfluid += fluid_imat(i) == k.IMAT_U ? 1 : 0;
    else
      for (int i = 1; i <= module_material::nsold; ++i) read.nsolid += solid_imat(i) == k.IMAT_U ? 1 : 0;
    if (read.nfluid + read.nsolid == matched) ++read.unmatched;
    // Must come before push_back, or each group would be found as its own duplicate.
    if (read.has(k.IMAT_U)) {
      list(eu, "### ERR-8 : data error");
      list(eu, "IMAT_U =", k.IMAT_U);
      list(eu, "this IMAT_U have been defined");
      error_stop(1, stop_initial);
    }
    read.imat.push_back(k.IMAT_U);
    temperature(eu, k.T, stop_initial);
    // For a solid only IMAT_U and T are checked, as fluid_values is skipped.
    if (k.IMAT_U < 0) {
      const int lu = control::log_unit;
      list(lu, " ### ATT: Solid material");
      list(lu, " [&initial: ys,p,u,v,w,vsgm,dens,aks]", "are NEGLECTED");
    } else if (!fluid_values(eu, k)) {
      return false;
    }
    store_initial(MAT_NO, NMAT, k, t);
  }
}

// Every E2P_INIT group to the end of the file; a later group of a material
// overwrites an earlier one. False after a fault that returns.
bool two_phase_groups(runtime::NamelistFile& file, const iarr1& MAT_NO, int NMAT, InitTable& t) {
  const int eu = control::err_unit;
  TwoPhaseKeys k;
  const runtime::NamelistGroup group = k.group();
  // The first pass read the same file to its end, so without this no E2P_INIT group would be
  // found.
  file.rewind();
  for (;;) {
    k.clear();
    const int status = file.read(group);
    // Having no E2P_INIT group at all is accepted. A material without one keeps the second-phase
    // values already in the table, and complete does not look at this pass.
    if (status < 0) return true;
    int bad = 0;
    control::nml_errmsg0(eu, status, "two_init", bad);
    if (bad != 0) {
      list(eu, "### ERR-1: reading error");
      error_stop(1, stop_two_init);
    }
    material(eu, k.IMAT_U, stop_two_init);
    temperature(eu, k.T2, stop_two_init);
    if (k.DENS2 == unset) {
      lack(eu, 16, "dens");
      error_stop(1, stop_two_init);
    }
    if (k.DENS2 <= 0.0) {
      not_above_zero(eu, 17, "dens2 = ", k.DENS2);
      error_stop(1, stop_two_init);
    }
    // Unlike in the first pass, these checks apply to solids too: a solid's group must give YS2,
    // U2, V2 and W2 even though store_two_phase then writes zeros for them.
    if (!mass_fractions(eu, module_dimension::NCOMP, "ys2", k.YS2) || !velocity(eu, k.U2, k.V2, k.W2)) return false;
    store_two_phase(MAT_NO, NMAT, k, t);
  }
}

// Every fluid and solid material has its initial group, and the groups
// matched as many materials as there are fluid and solid groups; a group of
// no declared material counts against that too, so that it is refused.
void complete(const ReadList& read) {
  const int eu = control::err_unit;
  using module_material::nflud;
  using module_material::nsold;
  for (int i = 1; i <= nflud; ++i) {
    if (read.has(fluid_imat(i))) continue;
    list(eu, "### ERR-3: IMAT_U=", fluid_imat(i), " Initial condition is NOT specified in", " namelist/initial");
    error_stop(1, stop_initial);
  }
  for (int i = 1; i <= nsold; ++i) {
    if (read.has(solid_imat(i))) continue;
    list(eu, "### ERR-4: IMAT_U=", solid_imat(i), " Initial condition is NOT specied in", " namelist/solid");
    error_stop(1, stop_initial);
  }
  if (read.nfluid < 1) {
    if (read.nsolid < 1) {
      list(eu, "### ERR-26: namelist/initial must be specified");
      error_stop(1, stop_initial);
    }
    list(eu, "### ERR: NO fluid field exists");
    list(eu, "### ERR-27: This case is NOT supported yet");
    error_stop(2, stop_initial);
  }
  // With two fluid materials and one solid, all read, 2 + 1 + 0 equals 3 and the run goes on. One
  // more group with an unknown number makes it 2 + 1 + 1 = 4, and the run stops.
  if (read.nfluid + read.nsolid + read.unmatched != nflud + nsold) {
    list(eu, "### ERR-28: no. of namelist-initial NOT equal to", "namelist-fluid + namelist-solid");
    error_stop(3, stop_initial);
  }
}

bool read_groups(const iarr1& MAT_NO, int NMAT, InitTable& t) {
  const int eu = control::err_unit;
  int bad = 0;
  control::nml_chksiz(eu, "mcomp", mcomp, module_dimension::NCOMP, "nml_init", bad);
  if (bad == 0) control::nml_chksiz(eu, "mrans", mrans, module_dimension::NRANS, "nml_init", bad);
  if (bad != 0) return false;
  // Used only in the message below, since the file is loaded by name. Rank 3 prints 13.
  const int unit = std::max(10 + parallel_context::my_rank, 1);
  runtime::NamelistFile file;
  int iostat = 0;
  if (!file.load(control::control_file_name, iostat)) {
    list(eu, "*** can not open fort.1 file in nml_init", "ifli  =", unit, "iostat=", iostat);
    return false;
  }
  ReadList read;
  if (!initial_groups(file, MAT_NO, NMAT, t, read)) return false;
  if (module_Euler2ph::EULER2PH == 1 && !two_phase_groups(file, MAT_NO, NMAT, t)) return false;
  // Runs last, so a fault in an E2P_INIT group is reported before a missing initial group.
  complete(read);
  return true;
}

}  // namespace

// After a failure t may be partly filled, because groups ahead of the faulty one have already been
// stored.
void nml_init(const iarr1& MAT_NO, int NMAT, InitTable& t, int& ierr) {
  ierr = 0;
  if (read_groups(MAT_NO, NMAT, t)) return;
  list(control::err_unit, "(nml_init)");
  ierr = 1;
}

}  // namespace solver
