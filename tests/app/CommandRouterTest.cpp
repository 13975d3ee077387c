/*
 * Checks how a command router picks a handler by name among window, application and standard
 * handlers, and what dispatch and isReachable report. Each test registers handlers made by
 * Calls::record, which append a label to a shared log and return a fixed result. It then
 * dispatches names and compares the returned flags with the log. The window-in-front and
 * availability predicates are lambdas over local bools, so flipping a bool changes routing between
 * dispatches without registering anything again.
 */
#include "app/CommandRouter.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Calls
{
    QStringList log;
    // The handler captures this, so the Calls object must outlive every dispatch that may run it;
    // handled is what the handler returns, and dispatch passes that on.
    CommandRouter::Handler record(const QString& who, bool handled = true)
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
    router.setWindowInFront([&] { return inFront; });
    router.addApplicationHandler(u"Both"_s, calls.record(u"app"_s));
    router.setWindowHandlers({{u"Both"_s, calls.record(u"window"_s)},
                              {u"WindowOnly"_s, calls.record(u"window-only"_s)}});

    // In front, "Both" reaches the window handler. Once inFront is false the same name falls back
    // to the application handler. "WindowOnly" has no fallback, so it is neither run nor
    // reachable, and the log holds only window then app.
    EXPECT_TRUE(router.dispatch(u"Both"_s));
    inFront = false;
    EXPECT_TRUE(router.dispatch(u"Both"_s));
    EXPECT_FALSE(router.dispatch(u"WindowOnly"_s));
    EXPECT_FALSE(router.isReachable(u"WindowOnly"_s));
    EXPECT_EQ(calls.log, (QStringList{u"window"_s, u"app"_s}));
}

TEST(CommandRouter, UnknownCommandsAreNotHandled)
{
    CommandRouter router;
    EXPECT_FALSE(router.isReachable(u"Nothing"_s));
    EXPECT_FALSE(router.dispatch(u"Nothing"_s));
}

TEST(CommandRouter, StandardHandlersFollowTheirAvailability)
{
    Calls calls;
    bool available = false;
    CommandRouter router;
    // The availability lambda is read at each call, so the same registration is refused first and
    // accepted after available turns true.
    router.addStandardHandler(u"EditCopy"_s, calls.record(u"copy"_s), [&] { return available; });
    EXPECT_FALSE(router.isReachable(u"EditCopy"_s));
    EXPECT_FALSE(router.dispatch(u"EditCopy"_s));
    available = true;
    EXPECT_TRUE(router.dispatch(u"EditCopy"_s));
    EXPECT_EQ(calls.log, QStringList{u"copy"_s});
}

TEST(CommandRouter, AHandlerMayDeclineTheCommand)
{
    Calls calls;
    CommandRouter router;
    router.addApplicationHandler(u"Declined"_s, calls.record(u"declined"_s, false));
    // Reachable only says a handler exists: this one runs, as the log shows, yet dispatch returns
    // its false.
    EXPECT_TRUE(router.isReachable(u"Declined"_s));
    EXPECT_FALSE(router.dispatch(u"Declined"_s));
    EXPECT_EQ(calls.log, QStringList{u"declined"_s});
}

TEST(CommandRouter, ClearedWindowHandlersAreGone)
{
    Calls calls;
    CommandRouter router;
    router.setWindowHandlers({{u"Center"_s, calls.record(u"center"_s)}});
    EXPECT_EQ(router.windowHandlerNames(), QStringList{u"Center"_s});
    // Clearing removes the names as well, so windowHandlerNames is empty and dispatch finds
    // nothing.
    router.clearWindowHandlers();
    EXPECT_FALSE(router.dispatch(u"Center"_s));
    EXPECT_TRUE(router.windowHandlerNames().isEmpty());
}

} // namespace
