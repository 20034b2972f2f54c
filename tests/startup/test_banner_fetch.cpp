/*
 * Runs fetchBanner with the real downloadFile against a local test server that offers three
 * banners. A test sets the text of count.txt, fetches, and then looks at three traces: the
 * requests the server saw, the bytes in the cache file and what is left in the temporary folder.
 * TMPDIR points at a scratch folder throughout, so a leftover index file would show up there.
 */
#include "core/errors.h"
#include "png_bytes.h"
#include "program_folder.h"
#include "scratch_folder.h"
#include "startup/banner_fetch.h"
#include "test_server.h"

#include <QBuffer>
#include <QImage>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

using orvin::downloadFile;
using orvin::fetchBanner;

namespace {

// Points the system's temporary folder (TMPDIR) at a scratch folder, to watch what lands there.
class TemporaryFolderOverride
{
public:
    explicit TemporaryFolderOverride(const std::filesystem::path &folder)
    {
        // The value is copied because setenv may invalidate the pointer getenv returned. An empty
        // m_old means the variable was not set, so the destructor unsets it instead of leaving it
        // blank.
        if (const char *old = std::getenv("TMPDIR"))
            m_old = old;
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolderOverride()
    {
        if (m_old)
            setenv("TMPDIR", m_old->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

private:
    std::optional<std::string> m_old;
};

class FetchBannerTest : public testing::Test
{
protected:
    FetchBannerTest() : m_tempOverride(tempFolder.path())
    {
        for (int k = 1; k <= 3; ++k)
            server.serve("/banner/banners/" + std::to_string(k) + ".png", banner(k), 200,
                         "image/png");
    }

    // The red value depends on k, 50 for the first banner and 150 for the third, so the cached
    // bytes tell which one was fetched.
    static std::string banner(int k) { return pngBytes(QColor(k * 50, 0, 0)); }
    std::string base() const { return server.url("/banner/banners/"); }
    void setCount(const std::string &text) { server.serve("/banner/banners/count.txt", text); }

    std::string errorOfFetch()
    {
        try {
            fetchBanner(downloadFile, base(), cache);
        } catch (const orvin::Error &error) {
            return error.what();
        }
        // A fetch that succeeds yields a text no expected message matches, so the comparison fails
        // readably.
        return "(no error)";
    }

    TestServer server;
    ScratchFolder folder;
    const std::filesystem::path cache = folder / "calc.dat";
    ScratchFolder tempFolder;

private:
    // Declared after tempFolder because members are built in order and this one needs its path. It
    // is also destroyed first, so TMPDIR is restored while tempFolder still exists.
    TemporaryFolderOverride m_tempOverride;
};

TEST_F(FetchBannerTest, CountOneAlwaysFetchesTheFirstBanner)
{
    setCount("1\r\n");
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(fetchBanner(downloadFile, base(), cache));

    EXPECT_EQ(readFile(cache), banner(1));
    // Both requests recur in every round: neither the count nor the banner is remembered from the
    // fetch before.
    const std::vector<std::string> once = {"/banner/banners/count.txt", "/banner/banners/1.png"};
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(server.requests(), expected);
    EXPECT_TRUE(tempFolder.entries().empty()); // the index file is gone
}

TEST_F(FetchBannerTest, CountThreePicksAmongTheThreeBanners)
{
    setCount("3");
    std::set<std::string> picked;
    for (int i = 0; i < 30; ++i) {
        server.clearRequests();
        ASSERT_TRUE(fetchBanner(downloadFile, base(), cache));
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 2u);
        picked.insert(requests[1]);
        // The character behind the prefix is the banner's digit: "/banner/banners/2.png" gives
        // '2', and '2' - '0' is 2.
        const char k = requests[1][std::string("/banner/banners/").size()];
        EXPECT_EQ(readFile(cache), banner(k - '0'));
    }
    for (const std::string &path : picked)
        EXPECT_TRUE(path == "/banner/banners/1.png" || path == "/banner/banners/2.png" ||
                    path == "/banner/banners/3.png")
            << path;
    // If the three are equally likely, 30 rounds pick the same one with a chance of 3 / 3^30,
    // about 1 in 70 trillion.
    EXPECT_GT(picked.size(), 1u);
}

TEST_F(FetchBannerTest, CountBelowOneFetchesTheFirstBanner)
{
    // $FFFFFFFF has all 32 bits set, which is -1 as a signed 32-bit number, hence its place among
    // the counts below one.
    for (const char *count : {"0", "-5", "$FFFFFFFF"}) {
        setCount(count);
        server.clearRequests();
        EXPECT_TRUE(fetchBanner(downloadFile, base(), cache));
        EXPECT_EQ(server.requests().back(), "/banner/banners/1.png") << count;
    }
}

TEST_F(FetchBannerTest, UnreadableCountRaisesTheConversionErrors)
{
    setCount("abc\r\n2\r\n");
    EXPECT_EQ(errorOfFetch(), "'abc' ist kein gültiger Integerwert");
    setCount("3 ");
    EXPECT_EQ(errorOfFetch(), "'3 ' ist kein gültiger Integerwert");
    // An empty file has no first line, so the error is about the list index and not about a
    // number.
    setCount("");
    EXPECT_EQ(errorOfFetch(), "Listenindex überschreitet das Maximum (0)");

    EXPECT_TRUE(tempFolder.entries().empty()); // removed although reading it failed
    EXPECT_FALSE(std::filesystem::exists(cache));
    for (const std::string &path : server.requests())
        EXPECT_EQ(path, "/banner/banners/count.txt");
}

TEST_F(FetchBannerTest, MissingCountMakesNoBannerRequestAndKeepsTheCache)
{
    writeFile(cache, banner(2));
    // No count was set, so the server has no count.txt. The result is false although a banner is
    // cached.
    EXPECT_FALSE(fetchBanner(downloadFile, base(), cache));
    EXPECT_EQ(server.requests(), std::vector<std::string>{"/banner/banners/count.txt"});
    EXPECT_EQ(readFile(cache), banner(2));
    EXPECT_TRUE(tempFolder.entries().empty());
}

TEST_F(FetchBannerTest, OnlyAPngReplacesTheCache)
{
    setCount("1");
    server.serve("/banner/banners/1.png", "<html><body>Wartungsarbeiten</body></html>", 200,
                 "text/html");
    EXPECT_FALSE(fetchBanner(downloadFile, base(), cache)); // nothing cached yet, nothing stored

    writeFile(cache, banner(2));
    // The same page is refused again, yet the result is now true: it does not tell whether a new
    // banner was stored.
    EXPECT_TRUE(fetchBanner(downloadFile, base(), cache));
    EXPECT_EQ(readFile(cache), banner(2));

    // The first 100 bytes still begin with the PNG signature, so checking that alone would let
    // this one through.
    server.serve("/banner/banners/1.png", banner(1).substr(0, 100), 200, "image/png");
    EXPECT_TRUE(fetchBanner(downloadFile, base(), cache)); // a truncated PNG is no PNG either
    EXPECT_EQ(readFile(cache), banner(2));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"calc.dat"});
}

} // namespace
