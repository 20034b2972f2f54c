#include "test_locale.h"
#include "widgets/accessible_controls.h"

#include <QApplication>
#include <gtest/gtest.h>

// Widget tests drive real widgets; without a display they run on the offscreen platform. The
// locale of the run must exist: QApplication puts it into effect for the C library, as on a
// user's machine, and would otherwise silently stay in "C". Assistive technology meets the
// controls as in the program, which installs their accessible interfaces at start.
int main(int argc, char **argv)
{
    if (!test_locale::adoptEnvironmentLocale())
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    orvin::installAccessibleControls();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
