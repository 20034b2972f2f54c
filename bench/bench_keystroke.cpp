// A real key event into the upper amount field until the lower one holds the converted text, on
// the calculator's own window (offscreen platform). Reports the median and the 99th percentile
// over 1,000 keystrokes.
#include "program_folder.h"
#include "widgets/accessible_controls.h"
#include "widgets/amount_field.h"

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

constexpr int Keystrokes = 1000;

double percentile(std::vector<double> samples, double fraction)
{
    std::sort(samples.begin(), samples.end());
    return samples[std::size_t(fraction * double(samples.size() - 1))];
}

void keystrokeUntilConverted(benchmark::State &state)
{
    // A fresh rates file, so the window asks its server (none answers) for a banner only.
    const ProgramFolder folder;
    folder.writeRates("USD=1.1617\r\nGBP=0.8627\r\nJPY=185.24\r\n");
    const auto window = folder.open();
    window->show();
    auto *upper = window->findChild<orvin::AmountField *>("ed1");
    auto *lower = window->findChild<orvin::AmountField *>("ed2");
    upper->setFocus();
    std::vector<double> microseconds;
    microseconds.reserve(Keystrokes);
    for (auto _ : state) {
        for (int i = 0; i < Keystrokes; ++i) {
            // A digit typed at the front, then removed again: every key changes the amount.
            upper->home(false);
            const QString before = lower->text();
            const auto started = std::chrono::steady_clock::now();
            QTest::keyClick(upper, i % 2 ? Qt::Key_Delete : Qt::Key_7);
            const auto elapsed = std::chrono::steady_clock::now() - started;
            if (lower->text() == before)
                state.SkipWithError("the lower field did not change");
            microseconds.push_back(std::chrono::duration<double, std::micro>(elapsed).count());
        }
    }
    state.counters["median_us"] = percentile(microseconds, 0.5);
    state.counters["p99_us"] = percentile(microseconds, 0.99);
}
BENCHMARK(keystrokeUntilConverted)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    orvin::installAccessibleControls();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
