/*
 * Turns the command line into converter settings in two passes. The first visits each argument and
 * lets the options it recognises store their values, stopping the run on misuse. The second marks
 * the chosen CPUs, and has to come last because a later -m, -s, -a or -p can still change the CPU
 * count or the choice. Positions in the argument table are 1-based throughout, so an access
 * subtracts 1.
 */
#include "viz/options/read_options.hpp"

#include <algorithm>
#include <optional>
#include <string_view>

#include "runtime/units.hpp"
#include "viz/failure/abend.hpp"
#include "viz/options/list_value.hpp"

namespace viz {
namespace {

using runtime::units::console;

// Width of one argument as the converter keeps it.
constexpr std::size_t arg_width = 56;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Applies the options to s_ in table order. It holds references only, so the table and the
// settings must outlive it.
class Matcher {
 public:
  Matcher(const ArgTable& a, ConverterSettings& s) : a_(a), s_(s) {}

  void run() {
    for (std::size_t i = 1; i <= a_.size(); ++i) option(i);
  }

 private:
  // Entry at position k (1-based); nullopt past the last argument.
  std::optional<std::string_view> at(std::size_t k) const {
    if (k < 1 || k > a_.size()) return std::nullopt;
    return std::string_view(a_[k - 1]);
  }
  // First character of an entry (a blank for an empty one).
  static char first(std::string_view e) { return e.empty() ? ' ' : e.front(); }

  // A name after an option: it must not begin with "-" and must fit its
  // field (and the argument field) whole.
  template <std::size_t N>
  void name(std::size_t k, std::string_view option, std::string_view misuse, runtime::fstr<N>& field) {
    const std::optional<std::string_view> e = at(k);
    if (!e || first(*e) == '-') abend(misuse);
    // The narrower of the two widths rules: an 80-character field still takes at most 56
    // characters, and the 32-character out_name takes 32.
    const std::size_t width = std::min(N, arg_width);
    if (e->size() > width)
      abend("Argument after " + std::string(option) + " is longer than " + std::to_string(width) + " characters.");
    field = *e;
  }
  // A null value such as "," is accepted and leaves v as it was.
  void real(std::size_t k, float& v) {
    const std::optional<std::string_view> e = at(k);
    if (!e || list_read_real(*e, v) == ListRead::bad) abend("Option error.");
  }

  void cpus(std::size_t i) {
    static constexpr std::string_view misuse = "You must assign integer number after -m.";
    const std::optional<std::string_view> e = at(i + 1);
    if (!e || e->empty() || !std::all_of(e->begin(), e->end(), is_digit)) abend(misuse);
    // This length test must precede stoll: ten digits cannot overflow 64 bits, whereas a longer
    // string could make it throw.
    if (e->size() > s_.part_text.len) abend("Argument after -m is longer than 10 characters.");
    const std::int64_t n = std::stoll(std::string(*e));
    if (n < 1) abend(misuse);
    if (n > max_cpus)
      abend("### error : data error : number of CPUs after -m = " + std::to_string(n) + ", it must be <= " +
            std::to_string(max_cpus));
    s_.mp_run = true;
    // The text is kept as typed: "-m 004" gives num_cpu 4 but the suffix "004".
    s_.part_text = *e;
    s_.num_cpu = static_cast<std::int32_t>(n);
    runtime::units::list(console, "Data for MP calculation of ", s_.num_cpu, " CPUs.");
  }

  // Takes the run of entries that begin with a digit and stores only their positions. In "-m 4 -p
  // 0 2" the option is entry 3, so pick_first is 4 and pick_last 5. The numbers are parsed later,
  // in select_cpus.
  void pick(std::size_t i) {
    std::size_t last = i;
    while (at(last + 1) && is_digit(first(*at(last + 1)))) ++last;
    if (last == i) abend("You must assign integer number after -p.");
    s_.cpu_pick = true;
    s_.pick_first = static_cast<std::int32_t>(i + 1);
    s_.pick_last = static_cast<std::int32_t>(last);
  }

  // A key: one of the words, whole, in capitals or in small letters.
  struct Key {
    std::string_view upper, lower, value;
  };
  // The stored value may differ from the word typed: "fv" after -rf stores "FF", after -gf "FV".
  // Mixed case such as "Fv" is a misuse.
  void key(std::size_t k, std::string_view misuse, std::initializer_list<Key> words, runtime::fstr<2>& field) {
    const std::optional<std::string_view> e = at(k);
    if (e)
      for (const Key& w : words)
        if (*e == w.upper || *e == w.lower) {
          field = w.value;
          return;
        }
    abend(misuse);
  }

  void averages(std::size_t i) {
    const std::optional<std::string_view> e = at(i + 1);
    // A null count keeps the current av_bins, which is 1 unless an earlier -av changed it.
    if (!e || list_read_int(*e, s_.av_bins) == ListRead::bad || s_.av_bins < 1) abend("Option error.");
    name(i + 2, "-av", "You must assign a file name after -av.", s_.av_name);
    s_.av_on = true;
  }

  void wall_file(std::size_t i) {
    name(i + 1, "-wdf", "You must assign file name after -wdf.", s_.wdf_name);
    real(i + 2, s_.wall_scale);
    // -wdf and -cyl share wall_scale and wall_mode, so the later of the two decides the mode.
    s_.wall_mode = 0;
  }

  void cylinder(std::size_t i) {
    const std::optional<std::string_view> e = at(i + 1);
    // Only the first character counts and its case is kept, so cyl_axis may be 'x' or 'X'. Four
    // numbers must follow: cyl_a, cyl_b, the radius and the wall scale.
    if (!e || std::string_view("xyzXYZ").find(first(*e)) == std::string_view::npos)
      abend("You must assign x, y or z after -cyl.");
    s_.cyl_axis = first(*e);
    real(i + 2, s_.cyl_a);
    real(i + 3, s_.cyl_b);
    real(i + 4, s_.cyl_radius);
    real(i + 5, s_.wall_scale);
    s_.wall_mode = 2;
  }

  // Words that match nothing are passed over without a line, which is how the values of earlier
  // options are skipped. An accepted value is never itself an option word: names cannot begin with
  // "-", and the numbers and keys spell none of them.
  void option(std::size_t i) {
    const std::string_view w = a_[i - 1];
    if (w == "-m") cpus(i);
    else if (w == "-s") { s_.num_cpu = 1; s_.mp_run = false; }
    else if (w == "-a") s_.cpu_pick = false;
    else if (w == "-p") pick(i);
    else if (w == "-g") name(i + 1, w, "You must assign file name after -g.", s_.grid_name);
    else if (w == "-o") name(i + 1, w, "You must assign file name after -o.", s_.out_name);
    else if (w == "-d") name(i + 1, w, "You must assign directory prefix after -d.", s_.hpc_prefix);
    else if (w == "-mg") name(i + 1, w, "You must assign file name after -mg.", s_.mesh_name);
    else if (w == "-mb") name(i + 1, w, "You must assign file name after -mb.", s_.bc_name);
    else if (w == "-mr") name(i + 1, w, "You must assign file name after -mr.", s_.cpu_result_name);
    else if (w == "-r") name(i + 1, w, "You must assign file name after -r.", s_.result_name);
    else if (w == "-rf")
      key(i + 1, "You must assign file format key after -rf.",
          {{"FV", "fv", "FF"}, {"GF", "gf", "GF"}, {"TBS", "tbs", "AA"}, {"SY", "sy", "SY"}}, s_.result_key);
    else if (w == "-gf")
      key(i + 1, "You must assign grid format key after -gf.",
          {{"FV", "fv", "FV"}, {"ST", "st", "ST"}, {"GB", "gb", "GB"}, {"SY", "sy", "SY"}, {"GF", "gf", "GF"}},
          s_.grid_key);
    else if (w == "-nr") s_.no_result = true;
    else if (w == "-pv") s_.cpu_id_var = true;
    else if (w == "-av") averages(i);
    else if (w == "-yp") real(i + 1, s_.yplus_scale);
    else if (w == "-up") real(i + 1, s_.uplus_scale);
    else if (w == "-wdf") wall_file(i);
    else if (w == "-cyl") cylinder(i);
    else if (w == "-led") s_.log_bins = true;
  }

  const ArgTable& a_;
  ConverterSettings& s_;
};

}  // namespace

ArgTable fetch_arguments(int argc, const char* const* argv) {
  ArgTable t;
  for (int i = 1; i < argc; ++i) {
    std::string_view a(argv[i]);
    const std::size_t from = a.find_first_not_of(' ');
    // A blank argument becomes an empty entry instead of being dropped, so later positions do not
    // shift.
    t.emplace_back(from == std::string_view::npos ? std::string_view() : runtime::trim(a.substr(from)));
  }
  return t;
}

ConverterSettings match_options(const ArgTable& arg_table) {
  ConverterSettings s;
  Matcher(arg_table, s).run();
  return s;
}

void select_cpus(const ArgTable& arg_table, ConverterSettings& s) {
  // -p counts only in a multi-CPU run; after -s its entries are not even parsed.
  const bool pick = s.cpu_pick && s.mp_run;
  s.cpu_selected.allocate(runtime::bounds(0, s.num_cpu - 1));
  if (pick) {
    for (std::int32_t k = s.pick_first; k <= s.pick_last; ++k) {
      std::int32_t u = 0;
      // Here a null value is refused too, since u would otherwise stand for CPU 0 without being
      // named.
      if (list_read_int(arg_table[static_cast<std::size_t>(k - 1)], u) != ListRead::value)
        abend("ABEND:CPU selection error.");
      // With num_cpu 4 the valid numbers are 0 to 3; others are passed over without a line.
      if (u >= 0 && u <= s.num_cpu - 1) s.cpu_selected(u) = -1;
    }
  } else {
    s.cpu_selected.fill(-1);
  }
  // Counting marks rather than -p entries means a CPU named twice counts once.
  s.num_selected = static_cast<std::int32_t>(std::count(s.cpu_selected.span().begin(), s.cpu_selected.span().end(), -1));
  if (s.num_selected == s.num_cpu)
    runtime::units::list(console, "Merging all CPUs data.");
  else
    runtime::units::list(console, "Merging ", s.num_selected, " CPUs data.");
}

ConverterSettings read_options(const ArgTable& arg_table) {
  ConverterSettings s = match_options(arg_table);
  select_cpus(arg_table, s);
  return s;
}

}  // namespace viz
