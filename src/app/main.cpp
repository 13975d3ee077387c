#include "Version.h"
#include "app/App.h"
#include "platform/QtServices.h"
#include "process/CoreDumps.h"
#include "spelling/SpellChecker.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Without a display Qt would abort with a plugin error; say plainly what to do.
bool DisplayAvailable()
{
    const auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != 0;
    };
    return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

// The interface is French whatever the system's language: the standard
// dialogs (file dialogs, their buttons) follow it.
void InstallFrenchQtTexts(QApplication& application, QTranslator& translator)
{
    if (translator.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        application.installTranslator(&translator);
    }
}

// `--version` is answered without a display, for terminals and package checks.
bool AsksForVersion(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--version") {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    // Before any text is read: a crash must not leave the message on disk.
    if (!ombrelis::process::DisableCoreDumps()) {
        std::fputs("ombrelis: warning: core dumps could not be turned off.\n", stderr);
    }
    if (AsksForVersion(argc, argv)) {
        std::printf("ombrelis %s\n", ombrelis::version::kFull);
        return 0;
    }
    if (!DisplayAvailable()) {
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
    InstallFrenchQtTexts(application, qtTexts);

    ombrelis::platform::QtServices services;
    // One dictionary for every text area: it is large and slow to load.
    ombrelis::spelling::SpellChecker spellChecker(ombrelis::spelling::SpellChecker::Loading::Later);
    ombrelis::app::App app(services.Bundle());
    app.UseSpellChecker(&spellChecker);
    // The dictionary and the voices would hold the window back for longer than
    // it takes to show it: they load on worker threads once it is up, and
    // spell checking starts when the dictionary is there.
    QTimer::singleShot(0, &application, [&spellChecker, &services] {
        spellChecker.LoadInBackground();
        services.LoadInBackground();
    });
    // "Open with": a file named on the command line opens as if chosen in the menu.
    app.Open(ombrelis::app::App::FileArgument(QApplication::arguments()));
    return QApplication::exec();
}
