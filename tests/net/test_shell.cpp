/*
 * Checks what ShellOpen passes on for opening, as recorded by a UrlCapture: web addresses
 * unchanged, documents as absolute file URLs, nothing for an empty target. FullPath is tested on
 * its own for the path part.
 */
#include "url_capture.h"
#include "util/shell.h"

#include <filesystem>
#include <gtest/gtest.h>

using orvin::FullPath;
using orvin::ShellOpen;

namespace {

TEST(ShellOpen, HandsAnAddressToTheBrowser)
{
    UrlCapture capture;
    EXPECT_TRUE(ShellOpen("http://www.tessaro-media.example/", "", 1));
    EXPECT_EQ(capture.opened, QList<QUrl>{QUrl("http://www.tessaro-media.example/")});
}

TEST(ShellOpen, OpensADocumentByItsAbsolutePath)
{
    UrlCapture capture;
    EXPECT_TRUE(ShellOpen("docs/../liesmich.txt", "", 1));
    const auto expected = std::filesystem::current_path() / "liesmich.txt";
    EXPECT_EQ(capture.opened,
              QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(expected.string()))});
}

TEST(ShellOpen, RefusesAnEmptyTarget)
{
    UrlCapture capture;
    EXPECT_FALSE(ShellOpen("", "", 1));
    EXPECT_TRUE(capture.opened.isEmpty());
}

// "." and ".." are resolved and relative names get the current directory in front. An empty name
// stays empty and does not turn into the current directory itself.
TEST(FullPath, ResolvesAgainstTheCurrentDirectory)
{
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(FullPath("rates.dat"), here + "/rates.dat");
    EXPECT_EQ(FullPath("./a/../rates.dat"), here + "/rates.dat");
    EXPECT_EQ(FullPath("/opt/orvin/./calc"), "/opt/orvin/calc");
    EXPECT_EQ(FullPath(""), "");
}

} // namespace
