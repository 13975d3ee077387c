/*
 * Tests RememberingDialogs, which wraps another file dialog service and a preferences store. It
 * changes only the starting folder of each request: after a file is chosen, later requests start
 * in that file's folder, kept under kLastFolderKey, as long as the folder still exists. The
 * scripted inner dialogs answer from queues and record every request they receive, so the tests
 * inspect what was passed inward. A last test checks that SettingsPreferences keeps a value in its
 * file.
 */
#include "platform/RememberingDialogs.h"

#include "QtPrinters.h"
#include "platform/Preferences.h"
#include "scripted/ScriptedServices.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace ombrelis::platform {
namespace {

class RememberingDialogsTest : public ::testing::Test
{
protected:
    FileDialogRequest DesktopRequest() const
    {
        FileDialogRequest request;
        request.title = u"Sélectionner un fichier texte"_s;
        request.initialFolder = u"/bureau"_s;
        request.suggestedName = u"message.txt"_s;
        return request;
    }

    // A real, existing folder, so a remembered path inside it passes the existence check.
    QTemporaryDir m_folder;
    scripted::ScriptedDialogs m_inner;
    scripted::ScriptedPreferences m_preferences;
    // Declared after m_inner and m_preferences, so both exist when they are handed to it here.
    RememberingDialogs m_dialogs{m_inner, m_preferences};
};

TEST_F(RememberingDialogsTest, TheFirstDialogStartsInItsOwnFolder)
{
    m_inner.openAnswers.push_back(std::nullopt);
    EXPECT_EQ(m_dialogs.OpenFileName(DesktopRequest()), std::nullopt);
    ASSERT_EQ(m_inner.openRequests.size(), 1U);
    EXPECT_EQ(m_inner.openRequests.front().initialFolder, u"/bureau"_s);
    // A nullopt answer stores nothing in preferences.
    EXPECT_TRUE(m_preferences.values.isEmpty()) << "a cancelled dialog remembers nothing";
}

TEST_F(RememberingDialogsTest, EveryDialogThenStartsInTheFolderOfTheLastChoice)
{
    const QString chosen = m_folder.filePath(u"lettre.txt"_s);
    m_inner.openAnswers.push_back(chosen);
    EXPECT_EQ(m_dialogs.OpenFileName(DesktopRequest()), chosen);

    m_inner.saveAnswers.push_back(std::nullopt);
    m_dialogs.SaveFileName(DesktopRequest());
    ASSERT_EQ(m_inner.saveRequests.size(), 1U);
    // lettre.txt lies in m_folder, so the next request starts there. This holds even though the
    // choice came from an open dialog and the request is a save dialog.
    EXPECT_EQ(m_inner.saveRequests.front().initialFolder, m_folder.path());
    // The rest of the request is untouched.
    EXPECT_EQ(m_inner.saveRequests.front().suggestedName, u"message.txt"_s);
    EXPECT_EQ(m_inner.saveRequests.front().title, u"Sélectionner un fichier texte"_s);
}

TEST_F(RememberingDialogsTest, AFolderThatNoLongerExistsIsPassedOver)
{
    // The folder "parti" is never created inside m_folder, so it does not exist and the request
    // keeps its own folder.
    m_preferences.values[RememberingDialogs::kLastFolderKey] = m_folder.filePath(u"parti"_s);
    m_inner.openAnswers.push_back(std::nullopt);
    m_dialogs.OpenFileName(DesktopRequest());
    EXPECT_EQ(m_inner.openRequests.front().initialFolder, u"/bureau"_s);
}

TEST(SettingsPreferences, AValueOutlivesTheObjectThatStoredIt)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(u"Ombrelis.conf"_s);
    {
        SettingsPreferences preferences(file);
        EXPECT_TRUE(preferences.Value(RememberingDialogs::kLastFolderKey).isEmpty());
        preferences.SetValue(RememberingDialogs::kLastFolderKey, u"/home/moi/Lettres"_s);
    }
    const SettingsPreferences nextRun(file);
    EXPECT_EQ(nextRun.Value(RememberingDialogs::kLastFolderKey), u"/home/moi/Lettres"_s);
}

} // namespace
} // namespace ombrelis::platform
