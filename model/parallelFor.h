#pragma once

#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

// Runs work(i) for every i from 0 to count - 1, on up to four threads (the
// calling one among them) as the machine has cores. The calls must be
// independent of each other; the function returns once all are done.
template <typename Work>
void parallelFor(int count, const Work &work)
{
    std::atomic<int> next{0};
    const auto run = [&] {
        for (int i = next++; i < count; i = next++)
            work(i);
    };
    const int threads = qMin(qBound(1, QThread::idealThreadCount(), 4), count);
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back(run);
    run();
    for (std::thread &helper : helpers)
        helper.join();
}
