#include "app/App.h"
#include "platform/QtServices.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

namespace {

// Without a display Qt would abort with a plugin error; say plainly what to do.
bool displayAvailable()
{
    const auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

// The interface is French whatever the system's language: the standard
// dialogs (file dialogs, their buttons) follow it.
void installFrenchQtTexts(QApplication& application, QTranslator& translator)
{
    if (translator.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&translator);
}

} // namespace

int main(int argc, char* argv[])
{
    if (!displayAvailable()) {
        std::fputs("ombrelis: no display found (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                   "Start it under a virtual X server instead, for example:\n"
                   "    xvfb-run -a ombrelis\n",
                   stderr);
        return 1;
    }

    QApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ombrelis"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ombrelis"));
    QApplication::setApplicationVersion(ombrelis::app::App::Version());
    QApplication::setDesktopFileName(QStringLiteral("fr.ombrelis.Ombrelis"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/ombrelis-64.png")));
    QTranslator qtTexts;
    installFrenchQtTexts(application, qtTexts);

    ombrelis::platform::QtServices services;
    ombrelis::app::App app(services.Bundle());
    // "Open with": a file named on the command line opens as if chosen in the menu.
    app.Open(ombrelis::app::App::FileArgument(QApplication::arguments()));
    return QApplication::exec();
}
