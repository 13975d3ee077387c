#include "Version.h"
#include "app/App.h"
#include "i18n/Translators.h"
#include "platform/QtServices.h"
#include "process/CoreDumps.h"
#include "spelling/SpellChecker.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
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

constexpr std::string_view kUsage = R"(Usage: ombrelis [FILE]

Opens the window of Ombrelis, which hides a secret message in an ordinary
text with invisible Unicode characters and reveals it again. FILE, a .txt or
.rtf file, is opened at start as the menu item "Ouvrir un fichier TEXTE..."
would open it.

The interface is in French, or in English where the system's language settings
(LANGUAGE, LC_ALL, LC_MESSAGES, LANG) prefer English or a language other than
French before French.

Options:
  -h, --help   show this help and exit
  --version    show the version and exit

The command-line companion is ombrelis-cli (see 'ombrelis-cli --help').
)";

enum class TerminalRequest
{
    None,
    Help,
    Version,
};

// `--help` and `--version` are answered without a display, for terminals and
// package checks; the first one given wins, and "--" ends the options.
TerminalRequest AsksOnTerminal(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--") {
            break;
        }
        if (argument == "--help" || argument == "-h") {
            return TerminalRequest::Help;
        }
        if (argument == "--version") {
            return TerminalRequest::Version;
        }
    }
    return TerminalRequest::None;
}

} // namespace

int main(int argc, char* argv[])
{
    // Before any text is read: a crash must not leave the message on disk.
    if (!ombrelis::process::DisableCoreDumps()) {
        std::fputs("ombrelis: warning: core dumps could not be turned off.\n", stderr);
    }
    switch (AsksOnTerminal(argc, argv)) {
    case TerminalRequest::Help:
        std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
        return 0;
    case TerminalRequest::Version:
        std::printf("ombrelis %s\n", ombrelis::version::kFull);
        return 0;
    case TerminalRequest::None:
        break;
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
    // Before any window: every text and the standard dialogs follow it.
    const ombrelis::i18n::Translators translators(
        ombrelis::i18n::ChooseInterfaceLanguage(ombrelis::i18n::LocaleSettings::FromEnvironment()));

    ombrelis::platform::QtServices services;
    // One dictionary for every text area: it is large and slow to load.
    ombrelis::spelling::SpellChecker spellChecker(ombrelis::spelling::SpellChecker::Loading::Later);
    ombrelis::app::App app(services.Bundle());
    app.UseSpellChecker(&spellChecker);
    app.UsePreferences(&services.KeptPreferences());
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
