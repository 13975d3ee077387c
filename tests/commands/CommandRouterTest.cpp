/*
 * Checks how CommandRouter picks a handler for a command name. Window handlers answer while the
 * window-in-front predicate returns true, and application handlers answer otherwise. Standard
 * handlers only count while their availability predicate holds. Dispatch returns the handler's own
 * result. Calls::record builds handlers that add a label to one shared log, so each test can check
 * which handlers ran and in what order.
 */
#include "commands/CommandRouter.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace ombrelis::commands {
namespace {

// Each test declares Calls before the router, so the log outlives every handler that points back
// to it.
struct Calls
{
    QStringList log;
    // The returned handler captures this and the label, adds the label to log on every call, and
    // returns handled, so a test can make a handler decline.
    Handler record(const QString& who, bool handled = true)
    {
        return [this, who, handled] {
            log << who;
            return handled;
        };
    }
};

TEST(CommandRouter, WindowHandlersWinWhileTheWindowIsInFront)
{
    Calls calls;
    bool inFront = true;
    CommandRouter router;
    router.SetWindowInFront([&] { return inFront; });
    router.AddApplicationHandler(u"Both"_s, calls.record(u"app"_s));
    router.SetWindowHandlers({{u"Both"_s, calls.record(u"window"_s)},
                              {u"WindowOnly"_s, calls.record(u"window-only"_s)}});

    EXPECT_TRUE(router.Dispatch(u"Both"_s));
    // With the window behind, "Both" falls back to the application handler, and "WindowOnly" has
    // no handler left to reach.
    inFront = false;
    EXPECT_TRUE(router.Dispatch(u"Both"_s));
    EXPECT_FALSE(router.Dispatch(u"WindowOnly"_s));
    EXPECT_FALSE(router.IsReachable(u"WindowOnly"_s));
    // "WindowOnly" never ran: a window handler is not called while the window is not in front.
    EXPECT_EQ(calls.log, (QStringList{u"window"_s, u"app"_s}));
}

TEST(CommandRouter, UnknownCommandsAreNotHandled)
{
    CommandRouter router;
    EXPECT_FALSE(router.IsReachable(u"Nothing"_s));
    EXPECT_FALSE(router.Dispatch(u"Nothing"_s));
}

TEST(CommandRouter, StandardHandlersFollowTheirAvailability)
{
    Calls calls;
    bool available = false;
    CommandRouter router;
    // The availability predicate is read on each query, so flipping available changes the result
    // without registering the handler again.
    router.AddStandardHandler(u"EditCopy"_s, calls.record(u"copy"_s), [&] { return available; });
    EXPECT_FALSE(router.IsReachable(u"EditCopy"_s));
    EXPECT_FALSE(router.Dispatch(u"EditCopy"_s));
    available = true;
    EXPECT_TRUE(router.Dispatch(u"EditCopy"_s));
    EXPECT_EQ(calls.log, QStringList{u"copy"_s});
}

TEST(CommandRouter, AHandlerMayDeclineTheCommand)
{
    Calls calls;
    CommandRouter router;
    router.AddApplicationHandler(u"Declined"_s, calls.record(u"declined"_s, false));
    // A handler that returns false still counts as reachable and is still called; only Dispatch
    // reports false.
    EXPECT_TRUE(router.IsReachable(u"Declined"_s));
    EXPECT_FALSE(router.Dispatch(u"Declined"_s));
    EXPECT_EQ(calls.log, QStringList{u"declined"_s});
}

TEST(CommandRouter, ClearedWindowHandlersAreGone)
{
    Calls calls;
    CommandRouter router;
    router.SetWindowHandlers({{u"Center"_s, calls.record(u"center"_s)}});
    EXPECT_EQ(router.WindowHandlerNames(), QStringList{u"Center"_s});
    router.ClearWindowHandlers();
    EXPECT_FALSE(router.Dispatch(u"Center"_s));
    EXPECT_TRUE(router.WindowHandlerNames().isEmpty());
}

} // namespace
} // namespace ombrelis::commands
