#pragma once

// The About window: icon, name, version, a link to the maker's site and a
// copyright line. Shown modally; the link opens the site through the function
// it is given, so it never starts a browser itself.

#include "about/Donation.h"

#include <QDialog>
#include <QLabel>
#include <QString>

namespace ombrelis::about {

// A label that acts as a link: pointing hand while the pointer is over it,
// and a press runs `pressed`.
class LinkLabel : public QLabel
{
public:
    using QLabel::QLabel;
    std::function<void()> pressed;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

class AboutBox : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 290;
    static constexpr int kHeight = 245;
    // French source texts; shown through tr().
    static inline const QString kLinkText =
        QStringLiteral(QT_TR_NOOP("Cliquez ici pour visiter notre site web"));
    static inline const QString kCopyright =
        QStringLiteral(QT_TR_NOOP("© 2026 Les développeurs d'Ombrelis"));

    // `versionString` is the application's version string, e.g. "1.2".
    AboutBox(const QString& versionString, OpenUrlFunction openUrl, QWidget* parent = nullptr);

    QLabel* Canvas1;
    QLabel* lb_Title;
    QLabel* lb_Version;
    QLabel* lb_Copyright;
    LinkLabel* lb_url;

    // Places the box in the middle of a main screen of that size.
    void CenterOnMainScreen(const QSize& screen);

    // The application icon, 64 by 64, loaded once for the whole run.
    static QPixmap icon_64x64();

private:
    void DescribeControls();
    void lb_Title_Opening();
    void lb_Version_Opening(const QString& versionString);
    void lb_Copyright_Opening();
    void lb_url_Opening();
    void lb_url_MouseDown();

    OpenUrlFunction m_openUrl;
};

} // namespace ombrelis::about
