/*
 * Checks the about box built for version "1.2": its fixed window, label texts and rectangles,
 * fonts, icon, link cursor and click, rebuilding it, and accessible names, plus the donation
 * helper. The fixture passes an opener that appends each URL to opened instead of launching a
 * browser, so the tests assert exactly what would have been opened.
 */
#include "about/AboutBox.h"

#include "AccessibleNames.h"
#include "RowName.h"
#include "about/Donation.h"
#include "about/MakerSite.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace ombrelis::about;

namespace {

class AboutBoxTest : public ::testing::Test
{
protected:
    std::vector<QUrl> opened;
    // opened is declared first, so it is already constructed when MakeBox captures this for the
    // opener.
    std::unique_ptr<AboutBox> box = MakeBox();

    std::unique_ptr<AboutBox> MakeBox()
    {
        return std::make_unique<AboutBox>(QStringLiteral("1.2"),
                                          [this](const QUrl& url) { opened.push_back(url); });
    }
};

TEST_F(AboutBoxTest, WindowIsFixedUntitledWithCloseOnly)
{
    EXPECT_EQ(box->size(), QSize(290, 245));
    // Equal minimum and maximum sizes mean the user cannot resize the box.
    EXPECT_EQ(box->minimumSize(), box->maximumSize());
    EXPECT_TRUE(box->windowTitle().isEmpty());
    const Qt::WindowFlags flags = box->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowFullscreenButtonHint));
}

TEST_F(AboutBoxTest, TextsAndPlaces)
{
    EXPECT_EQ(box->lb_Title->text(), QStringLiteral("Ombrelis"));
    EXPECT_EQ(box->lb_Version->text(), QStringLiteral("Version 1.2"));
    EXPECT_EQ(box->lb_url->text(), QStringLiteral("Cliquez ici pour visiter notre site web"));
    EXPECT_FALSE(box->lb_Copyright->text().isEmpty());

    // These are exact rectangles in the box's own coordinates; any change to the layout must
    // update them.
    EXPECT_EQ(box->Canvas1->geometry(), QRect(113, 20, 64, 64));
    EXPECT_EQ(box->lb_Title->geometry(), QRect(58, 95, 169, 20));
    EXPECT_EQ(box->lb_Version->geometry(), QRect(111, 128, 100, 20));
    EXPECT_EQ(box->lb_Copyright->geometry(), QRect(20, 192, 238, 35));
    EXPECT_EQ(box->lb_url->geometry(), QRect(39, 160, 231, 20));

    EXPECT_TRUE(box->lb_Title->alignment().testFlag(Qt::AlignHCenter));
    EXPECT_TRUE(box->lb_Copyright->alignment().testFlag(Qt::AlignHCenter));
    EXPECT_TRUE(box->lb_Version->alignment().testFlag(Qt::AlignLeft));
    EXPECT_TRUE(box->lb_url->alignment().testFlag(Qt::AlignLeft));
    EXPECT_TRUE(box->lb_Copyright->wordWrap());
}

TEST_F(AboutBoxTest, FontsAndLinkColour)
{
    EXPECT_TRUE(box->lb_Title->font().bold());
    EXPECT_EQ(box->lb_Version->font().pixelSize(), 11);
    EXPECT_EQ(box->lb_Copyright->font().pixelSize(), 10);
    EXPECT_EQ(box->lb_url->font().pixelSize(), 11);
    // The whole link fits its label.
    EXPECT_LE(box->lb_url->sizeHint().width(), box->lb_url->width());
    EXPECT_TRUE(box->lb_url->font().underline());
    EXPECT_FALSE(box->lb_Version->font().bold());
    EXPECT_EQ(box->lb_url->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // The title follows the application's point size, while the other labels use fixed pixel
    // sizes.
    EXPECT_EQ(box->lb_Title->font().pointSize(), QApplication::font().pointSize());
}

TEST_F(AboutBoxTest, ShowsTheSixtyFourPixelIcon)
{
    const QPixmap icon = box->Canvas1->pixmap();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(64, 64));
    EXPECT_EQ(box->Canvas1->focusPolicy(), Qt::NoFocus);
    // A non-transparent centre pixel at (32, 32) shows that the pixmap has drawn content and is
    // not a blank 64×64 image.
    EXPECT_GT(icon.toImage().pixelColor(32, 32).alpha(), 0) << "the picture is drawn";
}

TEST_F(AboutBoxTest, PointerOverTheLinkShowsTheHand)
{
    const QPointF inside(5, 5);
    // Entering at (5, 5) inside the label switches to the hand cursor; the Leave event must
    // restore the arrow.
    QEnterEvent enter(inside, inside, box->lb_url->mapToGlobal(inside));
    QApplication::sendEvent(box->lb_url, &enter);
    EXPECT_EQ(box->lb_url->cursor().shape(), Qt::PointingHandCursor);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(box->lb_url, &leave);
    EXPECT_EQ(box->lb_url->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(AboutBoxTest, ClickingTheLinkOpensTheSiteAndKeepsTheBoxOpen)
{
    // The box is shown first, so isVisible afterwards tells whether the click closed it.
    box->show();
    const QPointF at(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, at, box->lb_url->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->lb_url, &press);

    // Exactly one URL, the home page, proves the press reached the injected opener once.
    EXPECT_EQ(opened, std::vector<QUrl>{MakerHomePage()});
    EXPECT_TRUE(press.isAccepted());
    EXPECT_TRUE(box->isVisible());
}

TEST_F(AboutBoxTest, OpeningItAgainShowsTheSameContent)
{
    box->show();
    box->close();
    const auto again = MakeBox();
    EXPECT_EQ(again->lb_Version->text(), box->lb_Version->text());
    EXPECT_EQ(again->lb_Copyright->text(), box->lb_Copyright->text());
    EXPECT_EQ(again->Canvas1->pixmap().toImage(), box->Canvas1->pixmap().toImage());
}

TEST(Donation, OpensTheDonationPageOnly)
{
    std::vector<QUrl> opened;
    // The opener must receive the donation page and nothing else.
    OpenDonationPage([&](const QUrl& url) { opened.push_back(url); });
    EXPECT_EQ(opened, std::vector<QUrl>{DonationPage()});
}

TEST_F(AboutBoxTest, EveryControlAScreenReaderReachesHasItsOwnName)
{
    // Two empty lists mean no reachable widget lacks a name and no two widgets share one.
    EXPECT_EQ(ombrelis::accessibility::UnnamedWidgets(*box), QStringList());
    EXPECT_EQ(ombrelis::accessibility::RepeatedNames(*box), QStringList());
    // The box has no title: its accessible name is the menu item's caption.
    EXPECT_EQ(box->accessibleName(), QStringLiteral("A propos de Ombrelis"));
    EXPECT_EQ(box->lb_Version->accessibleName(), QStringLiteral("Version 1.2"));
    EXPECT_EQ(box->lb_url->accessibleName(), AboutBox::kLinkText);
    EXPECT_FALSE(box->lb_url->accessibleDescription().isEmpty());
    EXPECT_FALSE(box->Canvas1->accessibleName().isEmpty());
}

} // namespace
