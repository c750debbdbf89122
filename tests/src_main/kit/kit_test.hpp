// A test of the solver's stages on the kit's records: a fresh working
// directory with the console captured (ControlTest), every module at its
// program-start state before and after.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "src_main/driver/run_harness.hpp"
#include "src_main/kit/solver_kit.hpp"

namespace kit {

class KitTest : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    testing_driver::reset_solver_modules();
  }
  void TearDown() override {
    c_.reset();
    testing_driver::reset_solver_modules();
    std::filesystem::remove("distance");
    ControlTest::TearDown();
  }
  // Builds the case of the options into c_ (the modules first back at
  // their program-start state, the wall-distance file of an earlier case
  // removed; what the set-up printed is dropped); returns it.
  Case& build(const Options& o) {
    c_.reset();
    testing_driver::reset_solver_modules();
    std::filesystem::remove("distance");
    c_ = make_case(o);
    clear_output();
    return *c_;
  }
  std::unique_ptr<Case> c_;
};

}  // namespace kit
