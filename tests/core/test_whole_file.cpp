/*
 * Checks that a file is read byte for byte and that a failure raises an error naming the path and
 * the system's reason.
 */
#include "core/errors.h"
#include "core/whole_file.h"
#include "temp_folder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

namespace orvin {
namespace {

using namespace std::string_literals;

using WholeFileRead = TempFolder;

std::string openErrorText(const std::filesystem::path &path)
{
    try {
        readFileBytes(path);
    } catch (const Error &e) {
        return e.what();
    }
    // Reached when nothing was thrown; the text matches no expected message, so the caller's
    // comparison fails.
    return "no error";
}

TEST_F(WholeFileRead, ReadsEveryByte)
{
    // The s suffix keeps the bytes after the NUL, which show that reading does not stop there.
    const std::string bytes = "USD=1.25\r\nD\xE4N=7\0tail\r\n"s;
    EXPECT_EQ(readFileBytes(writeFile("rates.dat", bytes)), bytes);
    EXPECT_EQ(readFileBytes(writeFile("empty.dat", "")), "");
}

TEST_F(WholeFileRead, UnopenableFileRaisesTheOpenError)
{
    const auto missing = m_path / "missing.dat";
    EXPECT_EQ(openErrorText(missing), "Datei " + missing.string() +
                                          " kann nicht geöffnet werden. " + std::strerror(ENOENT));
    // On Linux a folder can be opened for reading and fails with EISDIR at the read itself, yet
    // the same open error is expected.
    const auto folder = m_path / "rates.dat";
    std::filesystem::create_directory(folder);
    EXPECT_EQ(openErrorText(folder),
              "Datei " + folder.string() + " kann nicht geöffnet werden. " + std::strerror(EISDIR));
}

TEST_F(WholeFileRead, UnreadableFileRaisesTheOpenError)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root";
    const auto file = writeFile("rates.dat", "USD=1.25");
    // Removes the owner's read permission too, so opening fails with EACCES.
    std::filesystem::permissions(file, std::filesystem::perms::none);
    EXPECT_EQ(openErrorText(file),
              "Datei " + file.string() + " kann nicht geöffnet werden. " + std::strerror(EACCES));
}

} // namespace
} // namespace orvin
