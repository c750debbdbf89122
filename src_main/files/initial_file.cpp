// The file start of the initial field: an earlier run's restart file,
// its header compared with this run before any field is read.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "control/module_Euler2ph.hpp"
#include "control/module_io.hpp"
#include "control/module_scalar.hpp"
#include "control/units.hpp"
#include "runtime/records.hpp"
#include "runtime/units.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/files/file_stages.hpp"
#include "src_main/files/initial_field.hpp"
#include "src_main/files/output_counts.hpp"
#include "src_main/files/read_check.hpp"

namespace solver {

namespace {

using runtime::units::list;

// A file name of the files group, left-adjusted and trimmed.
std::string path_of(const std::string& name) { return std::string(module_io::name200(name).adjustl().trim()); }

// The file's header: record 1 and record 2.
struct Header {
  std::int32_t NALLCV = 0, NCV = 0, NCOMP = 0, NRANS = 0, NCVFAC = 0;
  std::int32_t step = -999, two_phase = 0;
  double time = 0.0;
};

// The initial file being read: every record counted, the first failed
// read reported.
class InitialFile {
 public:
  explicit InitialFile(const std::string& name) : name_(name), records_(path_of(name), name, "record no.3 =") {}
  // The next record, taken apart by take (false when it is too short);
  // its read status.
  int next(const std::function<bool(runtime::RecordParser&)>& take) { return records_.next(take); }
  // Counts the record; the first failure prints the read report.
  void chk_iostat(int status) { records_.check(ierr_, status); }
  bool failed() const { return ierr_ != 0; }
  std::string trimmed() const { return path_of(name_); }
  void close() { records_.close(); }

 private:
  std::string name_;
  CheckedRecords records_;
  int ierr_ = 0;
};

bool fail_name(const InitialFile& in) {
  list(control::err_unit, "name of initial file =", in.trimmed());
  return false;
}

// Reads: the header, NALLCV, NCV, NCOMP, the scalars the run stores, NCVFAC,
// EULER2PH, START. Every count that decides what is read must be this
// run's: the control volumes, species, scalars (or none), faces (or none
// before a continued run) and the two-phase flag. Each mismatch prints its
// lines; false after any, with the file's name.
bool chk_initial(const Header& h, int START, const InitialFile& in) {
  using namespace module_dimension;
  const int eu = control::err_unit;
  bool ok = true;
  const auto counts = [&](const char* head, const char* what, int file, const char* label, int run) {
    list(eu, head);
    list(eu, what);
    list(eu, "in initial file :", file);
    list(eu, label, run);
    ok = false;
  };
  if (h.NALLCV != NALLCV || h.NCV != NCV) {
    list(eu, "### error : data error");
    list(eu, "no. of cells is not matched");
    list(eu, "This restart file version NOT used ");
    ok = false;
  }
  if (h.NCOMP != NCOMP)
    counts("### error : initial file", "no. of chemical species is not matched", h.NCOMP, "in control data :", NCOMP);
  if (h.NRANS > 0 && h.NRANS != file_nrnsx())
    counts("### error : initial file", "no. of scalars is not matched", h.NRANS, "in control data :", file_nrnsx());
  if (h.NCVFAC >= 1 && h.NCVFAC != NCVFAC)
    counts("### error : data error", "no. of cell faces is not matched", h.NCVFAC, "in this case    :", NCVFAC);
  if (h.NCVFAC < 1 && START >= 1) {
    list(eu, "### error : data error");
    list(eu, "mass flux is not stored in initial file");
    ok = false;
  }
  if (h.two_phase != module_Euler2ph::EULER2PH)
    counts("### error : initial file", "two-phase flag is not matched", h.two_phase, "in control data :",
           module_Euler2ph::EULER2PH);
  return ok || fail_name(in);
}

// The unit and name of the initial file, asked of the file table once.
// False after the lines of a blank name or a missing file.
bool initial_name() {
  const int eu = control::err_unit;
  if (initial_file.unit == -1) {
    module_io::name200 name;
    module_io::getfil(initial_file.unit, name.field(), "initial");
    initial_file.name = std::string(name.view());
  }
  const std::string path = path_of(initial_file.name);
  if (path.empty()) {
    list(eu, "### error : data error");
    list(eu, "lack of initial file name in control file");
    return false;
  }
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return true;
  list(eu, "### error : file error");
  list(eu, "lack of initial file ", path);
  return false;
}

// The fields of the records after the header, in the file's counts (this
// run's, once chk_initial has passed).
void read_fields(InitialFile& in, const Header& h, Fields& f, FaceFluxes& faces, SecondPhase& f2) {
  const auto first = [](std::span<double> c, std::int64_t n) { return c.first(static_cast<std::size_t>(n)); };
  const auto cols = [&](rarr3& a, int ncol, std::int64_t n) {
    std::vector<std::span<double>> v;
    for (int k = 1; k <= ncol; ++k) v.push_back(first(column(a, k), n));
    return v;
  };
  const auto read = [&](const std::vector<std::span<double>>& v) {
    in.chk_iostat(in.next([&](runtime::RecordParser& p) {
      for (std::span<double> c : v)
        if (!p.get_array(c)) return false;
      return true;
    }));
  };
  // Both levels of a (NCV, 3, 2) history, level 1 first.
  const auto history = [&](rarr3& a) {
    std::vector<std::span<double>> v;
    for (int l = 1; l <= 2; ++l)
      for (int k = 1; k <= 3; ++k) v.push_back({&a(1, k, l), static_cast<std::size_t>(h.NCV)});
    read(v);
  };
  for (rarr2* a : {&f.STATE_PRESSURE, &f.PRESSURE, &f.ENTHALPY}) read({first(column(*a), h.NALLCV)});
  read(cols(f.MASS_FRACTION, h.NCOMP, h.NALLCV));
  read(cols(f.VELOCITY, 3, h.NALLCV));
  if (h.NRANS > 0) read(cols(f.SCALARS, h.NRANS, h.NALLCV));
  if (h.NCVFAC > 0) read({first(column(faces.FACE_MFLUX), h.NCVFAC)});
  history(f.cv_mom_hist);
  if (h.two_phase != 1) return;
  read({first(column(f2.TEMPERATURE2), h.NALLCV)});
  read(cols(f2.MASS_FRACTION2, h.NCOMP, h.NALLCV));
  read(cols(f2.VELOCITY2, 3, h.NALLCV));
  read({first(column(f2.FACE_MFLUX2), std::max(h.NCVFAC, 0))});
  history(f2.cv_mom_hist2);
}

}  // namespace

// Reads: the initial file, the table (DENS, T, AKS), START. Sets DENSITY
// and TEMPERATURE from the table (the file holds neither), then every
// field the file holds; SCALARS from AKS when the file has none and the run
// has scalars; time from the file.
bool file_start(int START, double& time, const Geometry& g, const InitTable& t, Fields& f, FaceFluxes& faces,
                SecondPhase& f2) {
  if (!initial_name()) return false;
  for (int d = 1; d <= g.NMAT; ++d) {
    const double rho = g.MAT_NO(d) > 0 ? t.DENS(d) : solid_density(g, d);
    each_cv_of(g, d, [&](int i) {
      f.DENSITY(i, 1) = rho;
      f.TEMPERATURE(i, 1) = t.T(d);
    });
  }
  InitialFile in(initial_file.name);
  Header h;
  in.chk_iostat(in.next([&](runtime::RecordParser& p) {
    return p.get(h.NALLCV) && p.get(h.NCV) && p.get(h.NCOMP) && p.get(h.NRANS) && p.get(h.NCVFAC);
  }));
  const int status = in.next([&](runtime::RecordParser& p) { return p.get(h.step) && p.get(h.two_phase) && p.get(h.time); });
  const int eu = control::err_unit;
  if (h.step != START) {
    list(eu, "### error : data error");
    list(eu, "specified iteration counts is not found");
    list(eu, "in initial file step no.= ", h.step);
    list(eu, "step no. in control file =:", START);
    list(eu, "Please reset your control file");
    return fail_name(in);
  }
  in.chk_iostat(status);
  // A header that could not be read gives no counts to read the fields by.
  if (in.failed()) return false;
  if (!chk_initial(h, START, in)) return false;
  time = h.time;
  read_fields(in, h, f, faces, f2);
  in.close();
  if (in.failed()) return false;
  if (module_scalar::scalar_on && h.NRANS <= 0)
    for (int d = 1; d <= g.NMAT; ++d)
      each_cv_of(g, d, [&](int i) {
        for (int k = 1; k <= module_dimension::NRANS; ++k) f.SCALARS(i, k, 1) = t.AKS(d, k);
      });
  return true;
}

}  // namespace solver
