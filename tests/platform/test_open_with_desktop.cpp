/*
 * Checks which URL a target becomes on its way to the desktop, by comparing what a UrlCapture made
 * before the call holds afterwards.
 */
#include "platform/open_with_desktop.h"
#include "url_capture.h"

#include <QDir>
#include <gtest/gtest.h>

using orvin::openWithDesktop;

namespace {

TEST(OpenWithDesktop, HandsAnAddressToTheBrowser)
{
    UrlCapture capture;
    EXPECT_TRUE(openWithDesktop("http://www.tessaro-media.example/"));
    EXPECT_EQ(capture.opened, QList<QUrl>{QUrl("http://www.tessaro-media.example/")});
}

TEST(OpenWithDesktop, OpensADocumentByItsAbsolutePath)
{
    UrlCapture capture;
    // The detour cancels out: docs/../liesmich.txt has to arrive as a file URL for liesmich.txt in
    // the current directory.
    EXPECT_TRUE(openWithDesktop("docs/../liesmich.txt"));
    EXPECT_EQ(capture.opened,
              QList<QUrl>{QUrl::fromLocalFile(QDir::current().filePath("liesmich.txt"))});
}

TEST(OpenWithDesktop, RefusesAnEmptyTarget)
{
    UrlCapture capture;
    EXPECT_FALSE(openWithDesktop(""));
    EXPECT_TRUE(capture.opened.isEmpty());
}

} // namespace
