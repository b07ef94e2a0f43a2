// The program's classes: the cross cast between the two bases of one object.

#include "sideways_probe.h"

#include <gtest/gtest.h>
#include <string>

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
