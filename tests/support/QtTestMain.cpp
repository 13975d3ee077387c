// GoogleTest entry point for tests that need a QApplication. Tests run under
// the offscreen platform unless the environment names another one, so they
// need no display (test discovery runs this binary too).

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ombrelis"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ombrelis"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
