// The main window's tests on a screen scaled by TARNEK_TEST_SCALE, as a high-density display
// or QT_SCALE_FACTOR gives it.
#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", TARNEK_TEST_SCALE);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
