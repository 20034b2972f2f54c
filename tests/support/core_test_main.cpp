#include "test_locale.h"

#include <gtest/gtest.h>

// Core tests run with the C library's locale of the run in effect, so that a call that follows
// it (printf, strtod) shows up under German and French before any user meets it.
int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!test_locale::adoptEnvironmentLocale())
        return 1;
    return RUN_ALL_TESTS();
}
