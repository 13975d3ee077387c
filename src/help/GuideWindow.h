#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace ombrelis::help {

// The interface's language, which chooses the guide.
enum class GuideLanguage
{
    French,
    English
};

// The guide's Markdown among the application's resources.
QString GuideResource(GuideLanguage language);

// "Guide d'Ombrelis": the user's guide in a window of its own, rendered from
// the Markdown the application ships. Its links to the other guide and within
// the text stay in the window; addresses on the web open in the browser.
class GuideWindow : public QDialog
{
    Q_OBJECT

public:
    // `room`: the screen's free area, which the window does not outgrow.
    GuideWindow(GuideLanguage language, QSize room, QWidget* parent = nullptr);

    QTextBrowser& Browser() const { return *m_browser; }

private:
    QTextBrowser* m_browser = nullptr;
};

} // namespace ombrelis::help
