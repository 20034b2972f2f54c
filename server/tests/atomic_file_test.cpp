#include "atomic_file.h"
#include "feed_test_support.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using orvin::feed::writeFileAtomically;
using orvin::feed::test::fixture;

namespace {

// Readers of the served file (the web server's workers) see the old or the whole new file while
// the feed replaces it, never a part of either nor an empty file.
TEST(AtomicFile, ReadersSeeTheOldOrTheWholeNewFile)
{
    ScratchFolder scratch;
    const std::string out = (scratch / "c_rates.php").string();
    const std::string older = readFile(fixture("2025-05-29-c_rates.txt"));
    const std::string newer = readFile(fixture("2026-05-28-c_rates.txt"));
    writeFileAtomically(out, older);

    std::atomic<bool> writing{true};
    std::atomic<int> reads{0};
    std::atomic<int> torn{0};
    std::string seen;
    std::thread reader([&] {
        while (writing) {
            const std::string bytes = readFile(out);
            if (bytes != older && bytes != newer && torn++ == 0)
                seen = bytes;
            ++reads;
        }
    });
    for (int i = 0; i < 400; ++i) {
        writeFileAtomically(out, i % 2 ? older : newer, 1779976800 + i);
        // A read between any two replacements, however the threads are scheduled.
        for (const int before = reads; reads == before;)
            std::this_thread::yield();
    }
    writing = false;
    reader.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads; the first: '" << seen << "'";
}

} // namespace
