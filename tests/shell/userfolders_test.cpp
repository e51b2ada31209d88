/*
 * Checks that the documents and videos folders named in the XDG user-dirs file are used only once
 * they exist on disk, with the home folder as the last fallback.
 */
#include "shell/userfolders.h"

#include "scopedenv.h"
#include "support/testsupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A home with an XDG configuration naming Docs and Films as the user's folders.
class UserFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        home_ = dir_.filePath(QStringLiteral("home"));
        ASSERT_TRUE(QDir().mkpath(home_ + QStringLiteral("/.config")));
        ASSERT_TRUE(testsupport::writeWholeFile(home_ + QStringLiteral("/.config/user-dirs.dirs"),
                                                "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_VIDEOS_DIR=\"$HOME/Films\"\n"));
    }

    QString folder(const char *name) const { return home_ + u'/' + QString::fromLatin1(name); }
    bool make(const char *name) const { return QDir().mkpath(folder(name)); }

    QTemporaryDir dir_;
    QString home_;
};

}  // namespace

TEST_F(UserFolders, FallBackWhenTheXdgFolderIsMissing)
{
    // HOME and XDG_CONFIG_HOME point at the fixture's home so that $HOME in user-dirs.dirs names
    // folders inside it.
    const ScopedEnv home("HOME", home_.toUtf8());
    const ScopedEnv config("XDG_CONFIG_HOME", (home_ + QStringLiteral("/.config")).toUtf8());

    EXPECT_EQ(getDocumentsFolder(), home_);
    EXPECT_EQ(getVideoFolder(), home_);

    ASSERT_TRUE(make("Docs"));
    EXPECT_EQ(getDocumentsFolder(), folder("Docs"));
    // With Films still missing, the videos folder falls back to the documents folder rather than
    // to home.
    EXPECT_EQ(getVideoFolder(), folder("Docs"));

    ASSERT_TRUE(make("Films"));
    EXPECT_EQ(getVideoFolder(), folder("Films"));
    EXPECT_FALSE(getVideoFolder().endsWith(u'/'));
}
