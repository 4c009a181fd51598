#include "testdatabase.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

// Every test program runs headless with one QApplication, so widget tests and table tests share a main.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The shared test server keeps no schemas of finished programs.
    QString error;
    if (!tav::test::dropRemainingTestSchemas(&error)) {
        std::fprintf(stderr, "Test schemas not dropped: %s\n", qPrintable(error));
        return result == 0 ? 1 : result;
    }
    return result;
}
