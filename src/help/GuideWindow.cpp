#include "help/GuideWindow.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace ombrelis::help {

QString GuideResource(GuideLanguage language)
{
    switch (language) {
    case GuideLanguage::English:
        return u":/help/user-guide.md"_s;
    case GuideLanguage::French:
        break;
    }
    return u":/help/guide-utilisateur.md"_s;
}

GuideWindow::GuideWindow(GuideLanguage language, QSize room, QWidget* parent) : QDialog(parent)
{
    setObjectName(u"GuideWindow"_s);
    setWindowTitle(tr("Guide d'Ombrelis"));
    // Read beside the main window, which it does not block.
    setWindowModality(Qt::WindowModal);
    setSizeGripEnabled(true);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(u"GuideText"_s);
    m_browser->setAccessibleName(windowTitle());
    m_browser->setOpenExternalLinks(true);
    // The suffix tells QTextBrowser to read the file as Markdown.
    m_browser->setSource(QUrl(u"qrc"_s + GuideResource(language)), QTextDocument::MarkdownResource);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(tr("Fermer"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addWidget(buttons);
    // About ninety characters wide and forty lines high, where the screen has room.
    const QFontMetrics metrics = m_browser->fontMetrics();
    resize(QSize(metrics.averageCharWidth() * 90, metrics.lineSpacing() * 40)
               .boundedTo(room * 9 / 10));
}

} // namespace ombrelis::help

#include "moc_GuideWindow.cpp"
