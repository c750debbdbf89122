// A work array that cannot be had: the routine's line, then the error stop.
#include "src_main/transport/work_alloc.hpp"

#include <vector>

#include "control/harness.hpp"

namespace {

class WorkAlloc : public testing_control::ControlTest {};

TEST_F(WorkAlloc, FailedAllocationNamesTheRoutineAndStops) {
  std::vector<double> v;
  EXPECT_EQ(stop_status([&] { solver::acquire_work("ke_source", [&] { v.resize(v.max_size() + 1); }); }), 15);
  EXPECT_EQ(out(), " ### error : allocation failed in ke_source\n STOP Subroutine name: ke_source\n");
  clear_output();
  EXPECT_EQ(stop_status([&] { solver::acquire_work("ke_production", [] { throw std::bad_alloc(); }); }), 15);
  EXPECT_EQ(out(), " ### error : allocation failed in ke_production\n STOP Subroutine name: ke_production\n");
}

}  // namespace
