/*
 * Builds the About dialog as a fixed 290 by 245 window whose icon and labels sit at absolute pixel
 * positions. The constructor creates each control, styles it through its Opening method, then
 * copies the final texts into accessible names, so those steps must run in that order. The link
 * label passes a press through its `pressed` callback to lb_url_MouseDown. That method hands the
 * maker's home page to the OpenUrlFunction given at construction, so the dialog never starts a
 * browser itself.
 */
#include "about/AboutBox.h"

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>

namespace ombrelis::about {
namespace {

// Looks the text up through tr() at run time. The QT_TR_NOOP markers on kLinkText and kCopyright
// only register the French source texts, so the lookup key is their UTF-8 bytes.
QString Translated(const QString& source)
{
    return AboutBox::tr(source.toUtf8().constData());
}

// Common setup for every plain label: a fixed geometry, text always centred vertically, plain text
// so no markup in a translation is interpreted, and no selection or link handling.
QLabel* MakeLabel(QWidget* parent, const QString& text, QRect geometry, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The box's sizes are design units that the window also uses for its
// geometry: one unit is one pixel. A size in points would grow with the
// screen's resolution (11 pt is 15 px at 96 dpi) and no longer fit the labels.
void SetFontSize(QLabel& label, int units)
{
    QFont font = label.font();
    font.setPixelSize(units);
    label.setFont(font);
}

} // namespace

void LinkLabel::enterEvent(QEnterEvent* event)
{
    setCursor(Qt::PointingHandCursor);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QLabel::leaveEvent(event);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    // Taken whole: no release or drag follows for the label.
    event->accept();
    // An empty callback still swallows the press, with no other effect.
    if (pressed) {
        pressed();
    }
}

QPixmap AboutBox::icon_64x64()
{
    // Kept as an image: a pixmap must not outlive the application object.
    static const QImage image(QStringLiteral(":/about/icon_64x64.png"));
    // A new pixmap is converted from the cached image on each call.
    return QPixmap::fromImage(image);
}

AboutBox::AboutBox(const QString& versionString, OpenUrlFunction openUrl, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_openUrl(std::move(openUrl))
{
    setWindowTitle(QString());
    setFixedSize(kWidth, kHeight);

    Canvas1 = new QLabel(this);
    Canvas1->setGeometry(113, 20, 64, 64);
    Canvas1->setPixmap(icon_64x64());
    Canvas1->setAttribute(Qt::WA_TranslucentBackground);
    Canvas1->setFocusPolicy(Qt::NoFocus);

    lb_Title = MakeLabel(this, QStringLiteral("Ombrelis"), {58, 95, 169, 20}, Qt::AlignHCenter);
    lb_Version = MakeLabel(this, QString(), {111, 128, 100, 20}, Qt::AlignLeft);
    lb_Copyright = MakeLabel(this, Translated(kCopyright), {20, 192, 238, 35}, Qt::AlignHCenter);
    lb_Copyright->setWordWrap(true);
    // Built by hand rather than through MakeLabel because it must be a LinkLabel, so the same
    // alignment, interaction and format settings are repeated here.
    lb_url = new LinkLabel(Translated(kLinkText), this);
    lb_url->setGeometry(39, 160, 231, 20);
    lb_url->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lb_url->setTextInteractionFlags(Qt::NoTextInteraction);
    lb_url->setTextFormat(Qt::PlainText);
    // The lambda captures `this`. The label is a child of the dialog and is destroyed with it, so
    // the callback never runs after the dialog is gone.
    lb_url->pressed = [this] { lb_url_MouseDown(); };

    lb_Title_Opening();
    lb_Version_Opening(versionString);
    lb_Copyright_Opening();
    lb_url_Opening();
    // Runs last because it copies each label's current text. The version text set just above must
    // already be in place, or lb_Version would get an empty accessible name.
    DescribeControls();
}

void AboutBox::CenterOnMainScreen(const QSize& screen)
{
    // Integer division rounds down. A 1920 by 1080 screen gives (1920 - 290) / 2 = 815 and (1080 -
    // 245) / 2 = 417.
    move((screen.width() - kWidth) / 2, (screen.height() - kHeight) / 2);
}

void AboutBox::DescribeControls()
{
    // A label's accessible name replaces its text: each says what it shows.
    setAccessibleName(tr("A propos de Ombrelis"));
    Canvas1->setAccessibleName(tr("Icône de Ombrelis"));
    lb_Title->setAccessibleName(lb_Title->text());
    lb_Version->setAccessibleName(lb_Version->text());
    lb_Copyright->setAccessibleName(lb_Copyright->text());
    lb_url->setAccessibleName(lb_url->text());
    lb_url->setAccessibleDescription(tr("Ouvre le site de l'éditeur dans le navigateur."));
}

void AboutBox::lb_Title_Opening()
{
    QFont font = lb_Title->font();
    font.setBold(true);
    lb_Title->setFont(font);
}

void AboutBox::lb_Version_Opening(const QString& versionString)
{
    SetFontSize(*lb_Version, 11);
    lb_Version->setText(tr("Version %1").arg(versionString));
}

void AboutBox::lb_Copyright_Opening()
{
    SetFontSize(*lb_Copyright, 10);
}

void AboutBox::lb_url_Opening()
{
    // The pixel size is set first and the font is read back afterwards, so the underline is added
    // to the 11-unit font rather than overwriting it.
    SetFontSize(*lb_url, 11);
    QFont font = lb_url->font();
    font.setUnderline(true);
    lb_url->setFont(font);
    QPalette palette = lb_url->palette();
    // The link colour goes into the WindowText role, which a QLabel uses for its text.
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    lb_url->setPalette(palette);
}

void AboutBox::lb_url_MouseDown()
{
    // Without an opener, a press on the link does nothing.
    if (m_openUrl) {
        m_openUrl(MakerHomePage());
    }
}

} // namespace ombrelis::about

#include "moc_AboutBox.cpp"
