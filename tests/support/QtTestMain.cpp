// The main of the test programs that need a Qt application, on the offscreen platform: widgets
// need QApplication; text in the engine needs the font database, so at least QGuiApplication.
// TARNEK_TEST_SCALE runs the program on a screen scaled as a high-density display gives it.
#include <gtest/gtest.h>

#ifdef TARNEK_TEST_GUI_ONLY
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QApplication>
using TestApplication = QApplication;
#include "mainwindow/mAccessibleWindow.h"
#endif

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef TARNEK_TEST_SCALE
    qputenv("QT_SCALE_FACTOR", TARNEK_TEST_SCALE);
#endif
    TestApplication app(argc, argv);
#ifndef TARNEK_TEST_GUI_ONLY
    // As the program does: the widgets' accessibility interfaces are ours.
    mAccessibleWindow::Install();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
