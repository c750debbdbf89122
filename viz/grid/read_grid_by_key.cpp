/*
 * Routes one grid read by its two-letter key: each branch opens its input, hands it to the
 * matching reader and decides what a failure means. A failed FV, ST or GF read stops the run,
 * while a failed GB or SY read comes back in ierr for the caller to act on. GB and SY work on unit
 * 20, which stays open after the return.
 */
#include "viz/grid/read_grid_by_key.hpp"

#include <string>

#include "runtime/records.hpp"
#include "runtime/units.hpp"
#include "viz/failure/abend.hpp"
#include "viz/files/input_units.hpp"
#include "viz/files/record_in.hpp"
#include "viz/files/text_in.hpp"
#include "viz/grid/fv_text_grid.hpp"
#include "viz/grid/gb_grid.hpp"
#include "viz/grid/kvr_grid.hpp"
#include "viz/grid/tormex_grid.hpp"
#include "viz/grid/xxx_grid.hpp"

namespace viz {
namespace {

using runtime::units::console;

// The open failure of any grid file: its line, then the stop.
[[noreturn]] void cannot_open(std::string_view head, const std::string& name) {
  runtime::units::list(console, head, name, ".");
  abend_terminate(1, " ");
}

using TextReader = void (*)(TextIn&, GridArrays&, int&);

}  // namespace

void read_grid_by_key(const runtime::fstr<80>& grid_name, const runtime::fstr<2>& grid_key,
                      const runtime::fstr<2>& result_key, GridArrays& g, int& ierr) {
  ierr = 0;
  // Drops the padding of the fixed-width name at both ends; a blank left at the end would fall
  // between the stem and an extension appended below, as in "case .vrt".
  const std::string name(grid_name.adjustl().trim());
  TextIn text;
  if (grid_key == "FV") {
    if (!text.open(name)) cannot_open("Cannot open file :", name);
    int failed = 0;
    readFVGrids(text, g, failed);
    text.close();
    if (failed != 0) {
      ierr = 1;
      abend_terminate(1, "Reading FV Grid");
    }
  } else if (grid_key == "ST") {
    static constexpr std::string_view ext[] = {".inp", ".vrt", ".cel", ".bnd"};
    static constexpr TextReader reader[] = {readScInp, readScVrt, readScCel, readScBnd};
    static constexpr std::string_view failed[] = {"Reading *inp file.", "Reading *vrt file", "Reading *cel file",
                                                  "Reading *bnd file"};
    // The order is a dependency: .inp sets nregion, which .bnd needs to place its faces, and .vrt
    // sets nvrtx, against which .cel and .bnd check their vertex ids. Index i ties an extension to
    // its reader and failure text.
    for (int i = 0; i < 4; ++i) {
      const std::string file = name + std::string(ext[i]);
      if (!text.open(file)) cannot_open("Cannot open file :", file);
      int f = 0;
      reader[i](text, g, f);
      if (f != 0) {
        ierr = 1;
        abend_terminate(1, failed[i]);
      }
      text.close();
    }
  } else if (grid_key == "GB") {
    if (!text.open(name)) cannot_open("Cannot open file:", name);
    input_units.note(20, name);  // the reader leaves unit 20 open
    readGBGrid(text, result_key, g, ierr);
  } else if (grid_key == "SY") {
    if (input_units.open(20, name) != runtime::record_status::ok) cannot_open("Cannot open file:", name);
    int failed = 0;
    // Starts from an empty record, so nothing of an earlier grid outlives this read.
    xxx_grid = XxxGrid{};
    readXXXGrid(input_units.at(20), result_key, g, xxx_grid, failed);  // the file stays open on unit 20
    if (failed != 0) ierr = 1;
  } else if (grid_key == "GF") {
    RecordIn in;
    if (in.open(name) != 0) cannot_open("Cannot open file :", name);
    readKVRGrid(in, 'U', g, ierr);
    if (ierr != 0) abend_terminate(1, "Reading KVR Grid");
  }
}

}  // namespace viz
