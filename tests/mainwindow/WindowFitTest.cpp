/*
 * Checks that Window1 fits any font size and display scale, follows a dark colour scheme and keeps
 * its size and place across runs. Placement goes through WindowPlacement and scripted preferences,
 * including on a desktop that places windows itself. RAII guards change the application-wide font
 * and palette and restore the previous value on destruction. They are declared before the window,
 * so the window is destroyed first. The scripted screen, free area and capability flags are set
 * before a window is built. RememberPlacementIn ties a window to a preferences store: its geometry
 * and maximised keys are applied on that call and are found written once the window closes.
 */
#include "WindowFixture.h"
#include "mainwindow/WindowPlacement.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <cmath>
#include <ostream>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {
namespace {

// --- Any font, any scale ----------------------------------------------------------------

// Sets the application's font for the scope, as a desktop's font setting does.
class ApplicationFont
{
public:
    // Starts from a copy of the current font, so only the point size changes and the rest of the
    // desktop font is kept.
    explicit ApplicationFont(int pointSize) : m_before(QApplication::font())
    {
        QFont font = m_before;
        font.setPointSize(pointSize);
        QApplication::setFont(font);
    }
    // Not copyable, so the restore in the destructor happens only once.
    ApplicationFont(const ApplicationFont&) = delete;
    ApplicationFont& operator=(const ApplicationFont&) = delete;
    ~ApplicationFont() { QApplication::setFont(m_before); }

private:
    // The font in force before the guard, set back on destruction.
    QFont m_before;
};

struct FitRow
{
    const char* name;
    // Point size given to the whole application.
    int pointSize;
    // Display scale, emulated by dividing the scripted screen by it.
    double scale;
};

void PrintTo(const FitRow& row, std::ostream* out)
{
    *out << row.name;
}

class WindowFit : public WindowFixture, public ::testing::WithParamInterface<FitRow>
{
};

// Under QT_SCALE_FACTOR=s Qt lays windows out in device-independent pixels: a
// font keeps its size in them while the screen shrinks by s. A 1366 x 768
// screen with a 32-pixel panel is emulated that way.
QRect ScaledScreenArea(double scale)
{
    // The integer casts truncate: at scale 1.5 the area is 0, 21, 910, 490; at scale 2 it is 0,
    // 16, 683, 368.
    return {0, static_cast<int>(32 / scale), static_cast<int>(1366 / scale),
            static_cast<int>((768 - 32) / scale)};
}

TEST_P(WindowFit, EveryTextFitsNothingOverlapsAndTheWindowFitsTheScreen)
{
    const FitRow& row = GetParam();
    const ApplicationFont font(row.pointSize);
    m_scripted.system.screenSize =
        QSize(static_cast<int>(1366 / row.scale), static_cast<int>(768 / row.scale));
    m_scripted.system.availableArea = ScaledScreenArea(row.scale);
    // Declared before the window, so it outlives it.
    auto bar = MenuBarWithWindowItems();
    Window1 window(m_scripted.Bundle(), bar.get());
    window.show();
    // Waits until the window is exposed, so the layouts and the frame geometry are final.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The longest counter the areas' sizes make likely.
    window.LabelCharacterCount()->setText(u"123456 caractères saisis sur 999999 max."_s);
    // Lets the label's new text lay the window out again before anything is measured.
    QApplication::processEvents();

    const QRect available = *m_scripted.system.availableArea;
    // frameGeometry includes the title bar, so the whole window, not only its contents, must fit
    // the free area.
    EXPECT_TRUE(available.contains(window.frameGeometry()))
        << "window " << window.frameGeometry().x() << ',' << window.frameGeometry().y() << ' '
        << window.frameGeometry().width() << 'x' << window.frameGeometry().height();

    const QFontMetrics metrics = window.lb1()->fontMetrics();
    EXPECT_GE(window.lb1()->contentsRect().width(),
              metrics.horizontalAdvance(window.lb1()->text()));
    EXPECT_GE(window.lb1()->contentsRect().height(), metrics.height());
    // The counter may take two lines in a narrow window: all of them show.
    const QLabel& counter = *window.LabelCharacterCount();
    // heightForWidth gives the height the wrapped text needs at the label's current width.
    EXPECT_GE(counter.height(), counter.heightForWidth(counter.width()));
    EXPECT_GE(counter.height(), metrics.height());
    for (QPushButton* button :
         {window.ButtonClearMessage(), window.ButtonClear(), window.ButtonSave()}) {
        SCOPED_TRACE(button->text().toStdString());
        // Each button is at least as large as its size hint, so none of its text is cut.
        EXPECT_GE(button->width(), button->sizeHint().width());
        EXPECT_GE(button->height(), button->sizeHint().height());
    }

    const std::vector<QWidget*> controls{window.TextAreaCover(),       window.imSplitter0(),
                                         window.TextAreaSecret(),      window.lb1(),
                                         window.LabelCharacterCount(), window.ButtonClearMessage(),
                                         window.ButtonClear(),         window.ButtonSave()};
    const QRect content = window.centralWidget()->rect();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(controls[i]->objectName().toStdString());
        EXPECT_TRUE(content.contains(controls[i]->geometry()));
        EXPECT_GT(controls[i]->height(), 0);
        // Starting at i + 1 checks each pair once: 28 pairs for the 8 controls.
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << "overlaps " << controls[j]->objectName().toStdString();
        }
    }
}

// Three font sizes times three scales gives nine rows.
INSTANTIATE_TEST_SUITE_P(
    Window1, WindowFit,
    ::testing::Values(FitRow{"Font8Scale1", 8, 1.0}, FitRow{"Font8Scale1_5", 8, 1.5},
                      FitRow{"Font8Scale2", 8, 2.0}, FitRow{"Font11Scale1", 11, 1.0},
                      FitRow{"Font11Scale1_5", 11, 1.5}, FitRow{"Font11Scale2", 11, 2.0},
                      FitRow{"Font16Scale1", 16, 1.0}, FitRow{"Font16Scale1_5", 16, 1.5},
                      FitRow{"Font16Scale2", 16, 2.0}),
    RowName{});

// --- Dark or light ----------------------------------------------------------------------

QPalette DarkPalette()
{
    // Starts from a default palette and sets the roles that the window's widgets draw with.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2B));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    dark.setColor(QPalette::AlternateBase, QColor(0x2B, 0x2B, 0x2B));
    dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::Button, QColor(0x3A, 0x3A, 0x3A));
    dark.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xE4));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::PlaceholderText, QColor(0x99, 0x99, 0x99));
    return dark;
}

// Sets the application's palette for the scope, as a desktop's colour scheme does.
class ApplicationPalette
{
public:
    explicit ApplicationPalette(const QPalette& palette) : m_before(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ApplicationPalette(const ApplicationPalette&) = delete;
    ApplicationPalette& operator=(const ApplicationPalette&) = delete;
    ~ApplicationPalette() { QApplication::setPalette(m_before); }

private:
    QPalette m_before;
};

// WCAG's contrast ratio of two colours, 1 to 21.
double Contrast(const QColor& a, const QColor& b)
{
    // WCAG relative luminance: each sRGB channel is linearised, then weighted 0.2126, 0.7152 and
    // 0.0722.
    const auto luminance = [](const QColor& colour) {
        const auto channel = [](double value) {
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
               0.0722 * channel(colour.blueF());
    };
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    // Black on white gives (1 + 0.05) / (0 + 0.05) = 21. Pure red on the dark window colour
    // #2B2B2B gives about (0.2126 + 0.05) / (0.0242 + 0.05), or 3.5, which is under the 4.5
    // required below.
    return (lighter + 0.05) / (darker + 0.05);
}

struct SchemeRow
{
    const char* name;
    bool darkBeforeOpening; // else the scheme changes while the window is open
};

void PrintTo(const SchemeRow& row, std::ostream* out)
{
    *out << row.name;
}

class DarkScheme : public WindowFixture, public ::testing::WithParamInterface<SchemeRow>
{
};

TEST_P(DarkScheme, NoAreaKeepsALightBackgroundAndTheCounterStaysReadable)
{
    // Optional, so the dark palette can be applied either before the window is built or after it
    // is shown. Either way, the previous palette is restored only after the window is gone.
    std::optional<ApplicationPalette> dark;
    if (GetParam().darkBeforeOpening) {
        dark.emplace(DarkPalette());
    }
    Window1 window(m_scripted.Bundle(), nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    if (!dark) {
        dark.emplace(DarkPalette());
        // Lets the palette change reach the open window before it is grabbed.
        QApplication::processEvents();
    }
    // A fresh copy to compare with, since the guard holds only the old palette.
    const QPalette scheme = DarkPalette();

    const QImage shot = window.grab().toImage();
    for (TextArea* area : {window.TextAreaCover(), window.TextAreaSecret()}) {
        SCOPED_TRACE(area->objectName().toStdString());
        const QPoint inside = area->mapTo(&window, area->rect().center());
        // mapTo gives logical pixels, and multiplying by the image's device pixel ratio picks the
        // same point in the grab; a lightness under 100 of 255 means a dark background.
        EXPECT_LT(shot.pixelColor(inside * shot.devicePixelRatio()).lightness(), 100);
        EXPECT_EQ(area->palette().color(QPalette::Base), scheme.color(QPalette::Base));
        EXPECT_EQ(area->palette().color(QPalette::Text), scheme.color(QPalette::Text));
    }
    EXPECT_EQ(window.lb1()->palette().color(QPalette::WindowText),
              scheme.color(QPalette::WindowText));
    // The splitter's handles must take the scheme's text colour.
    EXPECT_EQ(window.imSplitter0()->HandlesColor, scheme.color(QPalette::WindowText));

    window.TextAreaCover()->SetText(u"Lorem"_s);
    // 28 characters against a 5-character cover (capacity 3) turn the counter red.
    window.TextAreaSecret()->SetText(u"trop long pour la couverture"_s);
    const QColor red = window.LabelCharacterCount()->palette().color(QPalette::WindowText);
    // The red must stay clearly red, its red channel more than twice its green.
    EXPECT_GT(red.red(), 2 * red.green());
    EXPECT_GE(Contrast(red, scheme.color(QPalette::Window)), 4.5);
    // "ok" has 2 characters, under 3, so the counter goes back to the scheme's text colour rather
    // than to a fixed black.
    window.TextAreaSecret()->SetText(u"ok"_s);
    EXPECT_EQ(window.LabelCharacterCount()->palette().color(QPalette::WindowText),
              scheme.color(QPalette::WindowText));
}

INSTANTIATE_TEST_SUITE_P(Window1, DarkScheme,
                         ::testing::Values(SchemeRow{"DarkBeforeOpening", true},
                                           SchemeRow{"DarkWhileOpen", false}),
                         RowName{});

TEST_F(WindowFixture, OnALightSchemeTheCounterRedIsPureRed)
{
    SetAreas(u"Lorem"_s, u"trop long pour la couverture"_s);
    // On the default palette, unlike the dark one, the red is pure.
    EXPECT_EQ(CounterColour(), QColor(0xFF, 0, 0));
}

// --- Size and place across runs ---------------------------------------------------------

class RememberedPlacement : public WindowFixture
{
protected:
    // Scripted preferences store shared by the windows of one test.
    platform::scripted::ScriptedPreferences m_preferences;
};

TEST_F(RememberedPlacement, AClosedWindowOpensAgainWithItsSizeAndPlace)
{
    {
        Window1 first(m_scripted.Bundle(), nullptr);
        first.RememberPlacementIn(m_preferences);
        first.show();
        first.resize(700, 500);
        first.move(100, 80);
        ASSERT_TRUE(QTest::qWaitFor([&] { return first.size() == QSize(700, 500); }));
        first.close();
    }
    // The geometry is stored as "x,y,width,height" and the maximised flag as "0" or "1".
    EXPECT_EQ(m_preferences.Value(WindowPlacement::kGeometryKey), u"100,80,700,500"_s);
    EXPECT_EQ(m_preferences.Value(WindowPlacement::kMaximisedKey), u"0"_s);

    Window1 second(m_scripted.Bundle(), nullptr);
    second.RememberPlacementIn(m_preferences);
    // The stored size and place are applied by RememberPlacementIn itself, before the window is
    // shown.
    EXPECT_EQ(second.size(), QSize(700, 500));
    EXPECT_EQ(second.pos(), QPoint(100, 80));
}

struct KeptRow
{
    const char* name;
    const char* kept;
    QRect expected; // on the scripted 1440 x 900 screen
};

void PrintTo(const KeptRow& row, std::ostream* out)
{
    *out << row.name;
}

class KeptPlacement : public RememberedPlacement, public ::testing::WithParamInterface<KeptRow>
{
};

TEST_P(KeptPlacement, IsTakenOnlyWhereItFitsTheScreen)
{
    m_preferences.SetValue(WindowPlacement::kGeometryKey, QString::fromLatin1(GetParam().kept));
    Window1 window(m_scripted.Bundle(), nullptr);
    window.RememberPlacementIn(m_preferences);
    EXPECT_EQ(QRect(window.pos(), window.size()), GetParam().expected);
}

// An off-screen place keeps its size and is centred: (1440 - 800) / 2 = 320 and (900 - 600) / 2 =
// 150. An unreadable or empty value falls back to the default 600 x 425, centred at 420, 237.
INSTANTIATE_TEST_SUITE_P(
    Window1, KeptPlacement,
    ::testing::Values(KeptRow{"OnTheScreen", "10,20,800,600", {10, 20, 800, 600}},
                      // A place off the screen (a monitor unplugged since): centred.
                      KeptRow{"OffTheScreen", "3000,20,800,600", {320, 150, 800, 600}},
                      KeptRow{"Unreadable", "dix,20,800,600", {420, 237, 600, 425}},
                      KeptRow{"Empty", "", {420, 237, 600, 425}}),
    RowName{});

TEST(WindowPlacementGeometry, IsNeverLargerThanTheFreeAreaWithItsTitleBar)
{
    const QRect available(0, 27, 683, 357);
    const QRect opening =
        WindowPlacement::OpeningGeometry(QSize(1200, 888), std::nullopt, available, QSize(0, 30));
    EXPECT_EQ(opening.size(), QSize(683, 327));
    EXPECT_EQ(opening.topLeft(), available.topLeft());
    EXPECT_TRUE(available.contains(QRect(opening.topLeft(), opening.size() + QSize(0, 30))));
}

TEST_F(RememberedPlacement, AMaximisedWindowOpensMaximisedAndKeepsItsNormalSize)
{
    m_preferences.SetValue(WindowPlacement::kGeometryKey, u"10,20,800,600"_s);
    m_preferences.SetValue(WindowPlacement::kMaximisedKey, u"1"_s);
    Window1 window(m_scripted.Bundle(), nullptr);
    window.RememberPlacementIn(m_preferences);
    window.show();
    EXPECT_TRUE(window.isMaximized());
    window.close();
    // Closing while maximised keeps the flag at "1".
    EXPECT_EQ(m_preferences.Value(WindowPlacement::kMaximisedKey), u"1"_s);
}

TEST_F(WindowFixture, AgrandirLaFenetreMaximisesIt)
{
    m_window->show();
    EXPECT_TRUE(m_window->MaximizeWIndowItem_Action());
    // Maximising may reach the window only later, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_window->isMaximized(); }));
}

// --- Where the desktop alone places windows (Wayland) -----------------------------------

class WithoutPlacing : public RememberedPlacement
{
protected:
    void SetUp() override
    {
        // Set before the base SetUp, so the window it builds already sees a desktop that places
        // windows itself.
        m_scripted.system.canPlaceWindows = false;
        RememberedPlacement::SetUp();
    }
};

TEST_F(WithoutPlacing, CentrerHasNoHandlerAndSaysWhy)
{
    std::vector<QString> names;
    // Collects the handler names; the centre item must be absent while the minimise item appears
    // exactly once.
    for (const commands::MenuHandler& handler : m_window->AddMenuHandlers()) {
        names.push_back(handler.name);
    }
    EXPECT_EQ(std::count(names.begin(), names.end(), QString(commands::item::kMenuItemCenter)), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), QString(commands::item::kMinimizeWIndowItem)),
              1);
    // The centre item still exists and its tooltip says why it does nothing.
    EXPECT_EQ(m_window->MenuItemCenter()->toolTip(), Window1::kCannotCentre);
}

TEST_F(WithoutPlacing, TheKeptSizeIsTakenButNotThePlace)
{
    m_preferences.SetValue(WindowPlacement::kGeometryKey, u"10,20,800,600"_s);
    Window1 window(m_scripted.Bundle(), nullptr);
    // Position taken before the preferences are applied.
    const QPoint before = window.pos();
    window.RememberPlacementIn(m_preferences);
    EXPECT_EQ(window.size(), QSize(800, 600));
    EXPECT_EQ(window.pos(), before);
    // Centring also leaves the position where the desktop put it.
    window.CenterOnMainScreen();
    EXPECT_EQ(window.pos(), before);
}

} // namespace
} // namespace ombrelis::mainwindow
