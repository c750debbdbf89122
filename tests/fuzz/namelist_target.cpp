// The control file: the namelist reader on a group of every kind of key,
// read over and over from the cursor as the programs' readers read their
// groups (other groups skipped, bad groups passed), then the preprocessor's
// whole control-file pass on the same text as fort.1.
#include <array>
#include <cstdint>
#include <string>

#include "control/build.hpp"
#include "control/control_file.hpp"
#include "control/units.hpp"
#include "control_modules.hpp"
#include "fuzz_support.hpp"
#include "pre/input/pre_namelist_admin.hpp"
#include "runtime/namelist.hpp"
#include "runtime/units.hpp"

namespace {

using runtime::fstr;
using runtime::logical4;

// Keys of every type and shape, lower bounds other than 1 included.
struct Keys {
  std::int32_t i = 0;
  std::array<std::int32_t, 4> ia{};
  std::array<std::int32_t, 6> ib{};
  float r = 0;
  std::array<float, 4> rb{};
  double d = 0;
  std::array<double, 3> da{};
  std::array<logical4, 3> la{};
  fstr<6> c;
  std::array<fstr<6>, 3> ca{};
  std::array<fstr<3>, 4> cb{};

  runtime::NamelistGroup group(const char* name) {
    runtime::NamelistGroup g(name);
    g.bind("i", i);
    g.bind("ia", ia);
    g.bind2("ib", ib, 3, 2, 0, -1);
    g.bind("r", r);
    g.bind2("rb", rb, 2, 2);
    g.bind("d", d);
    g.bind("da", da, -1);
    g.bind("la", la);
    g.bind("c", c);
    g.bind("ca", std::span<fstr<6>>(ca));
    g.bind2("cb", std::span<fstr<3>>(cb), 2, 2);
    return g;
  }
};

void read_groups(const std::string& text) {
  Keys k;
  const runtime::NamelistGroup t = k.group("t");
  const runtime::NamelistGroup files = k.group("files");
  runtime::NamelistFile f(text);
  for (int n = 0; n < 64 && f.read(t) != runtime::nml_status_end; ++n) {
  }
  f.rewind();
  f.read(files);
}

// No input may name a file to be created: the keys LOG and ERRMSG of the
// files group, whose files the pass opens for writing, are spelt out of
// reach.
std::string without_output_files(std::string text) {
  const auto lower = [&text](std::size_t i) { return static_cast<char>(text[i] | 0x20); };
  for (std::size_t i = 0; i + 2 < text.size(); ++i)
    if (lower(i) == 'l' && lower(i + 1) == 'o' && lower(i + 2) == 'g') text[i + 1] = '_';
  for (std::size_t i = 0; i + 5 < text.size(); ++i)
    if (lower(i) == 'e' && lower(i + 1) == 'r' && lower(i + 2) == 'r' && lower(i + 3) == 'm' && lower(i + 4) == 's' &&
        lower(i + 5) == 'g')
      text[i + 4] = '_';
  return text;
}

void control_pass(const std::string& text) {
  fuzz::reset_units();
  fuzz::reset_control_modules();
  control::set_build(control::Build::pre);
  control::log_unit = runtime::units::console;
  control::err_unit = runtime::units::console;
  fuzz::write_file(control::control_file_name, without_output_files(text));
  pre::GridSizes s;
  pre::GridCounts c;
  int ierr = 0;
  fuzz::run([&] { pre_namelist_admin(s, c, ierr); });
  control::close_control_file(1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::set_up(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(fuzz::bytes(data, size));
  read_groups(text);
  control_pass(text);
  return 0;
}
