#pragma once

#include "browser/mainwindow/MainWindow.h"

#include "common/AskedTexts.h"
#include "common/ScopedConfigFolder.h"
#include "common/ScopedCurrentFolder.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace quiv::test {

// A main window started on the offscreen platform with empty settings, its
// questions answered by a script, and a temporary folder to list. The
// process's current folder is restored after each test.
class MainWindowFixture : public ::testing::Test {
protected:
    ScopedCurrentFolder workingFolder;
    ScopedConfigFolder config;
    ScopedScriptedPrompts prompts;
    QTemporaryDir root;
    std::unique_ptr<MainWindow> window;

    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir().mkpath(path(QStringLiteral("bin")));
        QDir().mkpath(path(QStringLiteral("pics")));
        MainWindow::StartOptions options;
        options.programFile = path(QStringLiteral("bin/quivview"));
        options.screen = QSize(1024, 768);
        window = std::make_unique<MainWindow>(std::move(options));
        window->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->idle().gridReleasePending(); }, 5000));
    }

    void TearDown() override
    {
        if (window)
            window->close();
        window.reset();
    }

    QString path(const QString& relative) const { return root.path() + QLatin1Char('/') + relative; }
    QString pics() const { return path(QStringLiteral("pics")); }
    QString pic(const QString& name) const { return pics() + QLatin1Char('/') + name; }

    QStringList askedTexts() { return test::askedTexts(prompts); }

    // Answers the next modal dialog from inside its event loop.
    template <typename Dialog, typename Fill>
    static void answerNextDialog(Fill fill)
    {
        QTimer::singleShot(0, [fill] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            fill(*dialog);
        });
    }
};

} // namespace quiv::test
