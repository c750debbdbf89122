// The kemodel group: when it is read, the k-epsilon constants and limits,
// and the per-quantity tables of the extra transported quantities.
#include "control/module_rans.hpp"

#include <vector>

#include "harness.hpp"

namespace {

// Fixture for a reader whose result depends on its arguments as well as on the text: the number of
// extra quantities, the KE flag, and the places of K and eps among those quantities.
class KemodelGroup : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // The constants and the two tables are shared state, so they return to their start values
    // before a test.
    module_rans::reset();
    control::err_unit = 0;
  }
  int read(const std::string& text, int nransno, bool ke, int ipk = 1, int ipe = 2,
           control::Build b = control::Build::solver) {
    const int unit = open_for_build(text, b);
    int ierr = -1;
    // By default K takes place 1 and eps place 2, and a test overrides these to show that the
    // tables follow the arguments.
    module_rans::inputke(unit, 6, control::err_unit, nransno, ke, ipk, ipe, ierr);
    return ierr;
  }
  // Copies a table into a vector for comparison and checks that it counts from 1, so element 0 of
  // the vector is quantity 1.
  static std::vector<double> table(const runtime::farray<double, 1>& t) {
    EXPECT_EQ(t.lbound(1), 1);
    return {t.span().begin(), t.span().end()};
  }
};

const std::string closing = " (module_rans)       (inputke)\n";
const std::string data_error = " ### error : data error\n";
// The smallest group that passes: the two limits have no usable start value and must be given,
// while the constants may be left out.
const std::string limits = " &kemodel KLOW=1.0e-10 EPSLOW=1.0e-12 /\n";

TEST_F(KemodelGroup, NotReadWithoutTheKeModelOrExtraQuantities) {
  // Not even a bad group is looked at.
  EXPECT_EQ(read(" &kemodel BAD=1 /\n", 0, false), 0);
  // Empty tables and the untouched SGMK show that the reader returned before it made or read
  // anything.
  EXPECT_TRUE(module_rans::rans_min.empty());
  EXPECT_TRUE(module_rans::rans_sgm.empty());
  EXPECT_EQ(module_rans::SGMK, 1.4);
  EXPECT_EQ(out() + err(), "");
}

TEST_F(KemodelGroup, TablesForExtraQuantitiesWithoutTheKeModel) {
  // The group must still be valid, but without the KE model its limits are not placed: the table
  // keeps the lower limit 0 and the diffusion number 1.
  ASSERT_EQ(read(limits, 1, false), 0) << err();
  EXPECT_EQ(table(module_rans::rans_min), (std::vector<double>{0.0}));
  EXPECT_EQ(table(module_rans::rans_sgm), (std::vector<double>{1.0}));
}

TEST_F(KemodelGroup, KeModelPlacesItsLimitsAndDiffusionNumbers) {
  // K is at place 3 and eps at place 2 of 4, so 1.0e-10 goes to the third entry and 1.0e-12 to the
  // second, with SGMK and SGME alongside. Places 1 and 4 keep 0 and 1. CEP3 and CMU are given as
  // 0, the lowest value they may take.
  ASSERT_EQ(read(" &kemodel KLOW=1.0e-10, EPSLOW=1.0e-12, CEP1=1.44, CEP2=1.92, CEP3=0.0, CMU=0.0,\n"
                 "  SGMK=1.0, SGME=1.3 /\n",
                 4, true, 3, 2),
            0)
      << err();
  EXPECT_EQ(table(module_rans::rans_min), (std::vector<double>{0.0, 1.0e-12, 1.0e-10, 0.0}));
  EXPECT_EQ(table(module_rans::rans_sgm), (std::vector<double>{1.0, 1.3, 1.0, 1.0}));
  EXPECT_EQ(module_rans::CEP1, 1.44);
  EXPECT_EQ(module_rans::CEP2, 1.92);
  EXPECT_EQ(module_rans::CEP3, 0.0);
  EXPECT_EQ(module_rans::CMU, 0.0);
  EXPECT_EQ(out() + err(), "");
}

TEST_F(KemodelGroup, OmittedConstantsKeepTheirStartValues) {
  // The start values are used like given ones: SGMK=1.4 and SGME=1.3 also reach the table of
  // diffusion numbers.
  ASSERT_EQ(read(limits, 2, true), 0) << err();
  EXPECT_EQ(module_rans::CEP1, 1.45);
  EXPECT_EQ(module_rans::CEP2, 1.9);
  EXPECT_EQ(module_rans::CEP3, 1.45);
  EXPECT_EQ(module_rans::CMU, 0.09);
  EXPECT_EQ(module_rans::SGMK, 1.4);
  EXPECT_EQ(module_rans::SGME, 1.3);
  EXPECT_EQ(table(module_rans::rans_min), (std::vector<double>{1.0e-10, 1.0e-12}));
  EXPECT_EQ(table(module_rans::rans_sgm), (std::vector<double>{1.4, 1.3}));
}

TEST_F(KemodelGroup, FaultsWriteTheirLinesAndTheClosingLine) {
  const std::string ge0 = " it must be >= 0\n";
  const std::string gt0 = " it must be > 0\n";
  // The checks run in a fixed order, KLOW, EPSLOW, CEP1, CEP2, CEP3, CMU, SGMK, SGME, and the
  // first failure ends them: CEP1=-0.5 with CEP2=-1.0 reports cep1 alone. The limits and the two
  // diffusion numbers must be above 0, while the other constants may equal 0.
  const struct {
    const char* text;
    std::string lines;
  } cases[] = {
      {" &kemodel EPSLOW=1.0 /\n", data_error + " lack of data : klow\n"},
      {" &kemodel KLOW=0.0 /\n", data_error + " klow =    0.0000000000000000     \n" + gt0},
      {" &kemodel KLOW=1.0 /\n", data_error + " lack of data : epslow\n"},
      {" &kemodel KLOW=1.0 EPSLOW=-1.0 /\n", data_error + " epslow =   -1.0000000000000000     \n" + gt0},
      {" &kemodel KLOW=1.0 EPSLOW=1.0 CEP1=-0.5 CEP2=-1.0 /\n", data_error + " cep1 =  -0.50000000000000000     \n" + ge0},
      {" &kemodel KLOW=1.0 EPSLOW=1.0 CEP2=-1.0 /\n", data_error + " cep2 =   -1.0000000000000000     \n" + ge0},
      {" &kemodel KLOW=1.0 EPSLOW=1.0 CEP3=-1.0 /\n", data_error + " cep3 =   -1.0000000000000000     \n" + ge0},
      {" &kemodel KLOW=1.0 EPSLOW=1.0 CMU=-1.0e-3 /\n", data_error + " cmu =   -1.0000000000000000E-003\n" + ge0},
      {" &kemodel KLOW=1.0 EPSLOW=1.0 SGMK=0.0 /\n", data_error + " sgmk =    0.0000000000000000     \n" + gt0},
      {" &kemodel KLOW=1.0 EPSLOW=1.0 SGME=0.0 /\n", data_error + " sgme =    0.0000000000000000     \n" + gt0},
  };
  for (const auto& c : cases) {
    module_rans::reset();
    clear_output();
    EXPECT_EQ(read(c.text, 2, true), 1) << c.text;
    EXPECT_EQ(err(), c.lines + closing) << c.text;
    EXPECT_EQ(out(), "") << c.text;
    // The tables were made before the read and keep their start values.
    EXPECT_EQ(table(module_rans::rans_min), (std::vector<double>{0.0, 0.0})) << c.text;
    EXPECT_EQ(table(module_rans::rans_sgm), (std::vector<double>{1.0, 1.0})) << c.text;
  }
  // One user scalar without the KE model still needs both limits.
  module_rans::reset();
  clear_output();
  // The limits are required whenever the group is read, even though this call would not place them
  // in a table.
  EXPECT_EQ(read(" &kemodel /\n", 1, false), 1);
  EXPECT_EQ(err(), data_error + " lack of data : klow\n" + closing);
}

TEST_F(KemodelGroup, PlacesOfKAndEpsOutsideTheTablesAreRefused) {
  // K is checked before eps: with no quantities both places are outside, yet only K is named. A
  // negative count is refused by the same test, since no place is both at least 1 and at most -4.
  const struct {
    int nransno, ipk, ipe;
    std::string line;
  } cases[] = {
      {2, 0, 2, " position of K =           0 it must be >= 1 and <= nransno =           2\n"},
      {2, 1, 3, " position of eps =           3 it must be >= 1 and <= nransno =           2\n"},
      {0, 1, 2, " position of K =           1 it must be >= 1 and <= nransno =           0\n"},
      {-4, 1, 2, " position of K =           1 it must be >= 1 and <= nransno =          -4\n"},
  };
  for (const auto& c : cases) {
    module_rans::reset();
    clear_output();
    EXPECT_EQ(read(limits, c.nransno, true, c.ipk, c.ipe), 1) << c.line;
    EXPECT_EQ(err(), data_error + c.line + closing);
    // The places are checked before the tables are made, so a refused place never indexes a table
    // and leaves none behind.
    EXPECT_TRUE(module_rans::rans_min.empty());
  }
}

TEST_F(KemodelGroup, PreprocessorBuildHasTheSameChecks) {
  // K and eps swap places here, so the smaller limit of eps comes first in the table.
  ASSERT_EQ(read(limits, 2, true, 2, 1, control::Build::pre), 0);
  EXPECT_EQ(table(module_rans::rans_min), (std::vector<double>{1.0e-12, 1.0e-10}));
}

}  // namespace
