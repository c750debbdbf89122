// A broken assertion ends the program with status 1 after exactly one line
// on standard error that names the condition.
#pragma once

#include <gtest/gtest.h>

#include <string>

#define EXPECT_ASSERTION(statement, condition)               \
  EXPECT_EXIT(statement, ::testing::ExitedWithCode(1),       \
              ::testing::Eq(std::string("Assertion failed: ") + (condition) + "\n"))
