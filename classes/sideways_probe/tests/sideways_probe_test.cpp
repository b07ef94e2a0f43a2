// The program's own source, with its main renamed so that GoogleTest's main runs.

#include <gtest/gtest.h>
#include <string>

#define main sideways_probe_main
#include "sideways_probe.cpp"
#undef main

namespace {

TEST(SidewaysProbeTest, CrossCastYieldsTheOtherBasePartOfTheSameObject)
{
    D object;
    Base* pbase = &object;
    Base1* pb1 = dynamic_cast<Base1*>(pbase);
    EXPECT_EQ(pb1, static_cast<Base1*>(&object));
    EXPECT_NE(static_cast<void*>(pb1), static_cast<void*>(pbase)); // the Base1 part lies after the Base part
}

TEST(SidewaysProbeTest, EitherBasePointerReachesTheOneOverride)
{
    D object;
    Base* pbase = &object;
    Base1* pb1 = &object;
    testing::internal::CaptureStdout();
    pbase->show_class();
    pb1->show_class();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Class D\nClass D\n");
}

} // namespace
