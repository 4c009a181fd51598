#include <QApplication>

#include <gtest/gtest.h>

// Every test program runs headless with one QApplication, so widget tests and table tests share a main.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
