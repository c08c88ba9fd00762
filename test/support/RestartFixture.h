#pragma once

#include <gtest/gtest.h>

// A fixture whose SetUp starts what its tests drive (the program, or the part of it a test needs)
// and whose TearDown ends it again.
class RestartableTest : public ::testing::Test {
  protected:
    // A program started afresh within a test: the fixture's own TearDown and SetUp, overrides
    // included, so every window is closed, the working copy and every module's state are back at
    // their start and the fixture's stand-ins and seams are in place again.
    void Restart() {
        TearDown();
        SetUp();
    }
};
