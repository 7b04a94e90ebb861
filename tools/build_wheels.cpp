// Builds the wheel tables MATRIX/S6/C<n>S<x>E<y>.db for n = 8..33, 中 x = 2..6, 保 y = 2..min(x, 5).
//
//   build_wheels [--out DIR] [--threads N] [--scale F] [--limit SECONDS] [--seed K] [--fresh]
//                [--improve] [--only N:X:Y ...] [--verify]
//
// Run from the repository root; DIR defaults to program/MATRIX/S6. Each table gets a fixed amount
// of search work (times F), so a run repeats its tables exactly; --limit (default 45 minutes) stops
// all searches early as a safety net (they keep their best table so far; tables not started then
// stay as they are). A valid table already in DIR is kept when the new one is not
// smaller (--fresh ignores them), so a run with another --seed can only improve the tables; each
// table is written as soon as its search ends. --improve starts each search from the table in DIR
// instead of a greedy one. After the search, tables are also
// derived from their neighbours (one red more, 中 one less, 保 one more), which serve as well, and
// the smaller table is kept. Every table is verified exactly before it is written. --verify only
// checks the tables in DIR, says how many it checked, and exits non-zero when one is missing or
// fails.
//
//   build_wheels --orbits [--out DIR] [--threads N] [--limit SECONDS] [--only N:X:Y ...]
//                [--passes P] [--rounds R] [--ilp-seconds S] [--polish UNITS] [--log FILE]
//                [--targets CSV] [--tabu-only | --groups-only] [--small-groups] [--groups TEXT]
//
// The long run (see wheels/orbit_run.h): the tables above their best published size
// (tools/wheel_targets.csv) by orbit search under permutation groups, the exact solver where built
// in, and local search; resumable through the log (tools/wheel_orbit_log.txt).
#include "orbit_run.h"
#include "reduction/wheel_builder.h"
#include "reduction/wheel_constructions.h"
#include "reduction/wheel_table.h"

#include <QDir>
#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>

using namespace xylp;

namespace {

using Key = std::tuple<int, int, int>;

struct Table {
    std::vector<WheelTicket> tickets;
    std::size_t startSize = 0;
    double seconds = 0;
    QString origin;
};

// Search work for one table (about 1e8 units a second on one core here): tables with many
// tickets get more. A search also ends when it has not improved for a quarter of its work.
std::uint64_t effortFor(int n, int x, int y, double scale)
{
    const double units = wheelLowerBound(n, x, y) > 50 ? 3e9 : 1.5e9;
    return static_cast<std::uint64_t>(units * scale);
}

bool better(const std::vector<WheelTicket>& candidate, const std::vector<WheelTicket>& current)
{
    return current.empty() || (!candidate.empty() && candidate.size() < current.size());
}

int verifyFolder(const QString& dir)
{
    int checked = 0, failures = 0;
    for (int n = kWheelMinReds; n <= kWheelMaxReds; ++n)
        for (int x = kWheelMinHit; x <= kWheelMaxHit; ++x)
            for (int y = 2; y <= std::min(x, kWheelMaxKept); ++y) {
                QString error;
                const auto t = readWheelTable(QDir(dir).filePath(wheelTableFileName(n, x, y)), n, &error);
                const WheelCheck c = t ? verifyWheel(n, x, y, *t) : WheelCheck{false, error, 0, {}};
                ++checked;
                if (!c.ok) {
                    std::printf("FAIL %s: %s\n", qPrintable(wheelTableFileName(n, x, y)), qPrintable(c.problem));
                    ++failures;
                }
            }
    std::printf("%d tables checked, %d failed\n", checked, failures);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QString out = QStringLiteral("program/MATRIX/S6");
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    double scale = 1.0;
    double limitSeconds = 45 * 60;
    std::uint64_t seedOffset = 0;
    bool fresh = false, verifyOnly = false, improve = false;
    std::vector<Key> only;
    bool orbits = false;
    OrbitRunOptions orbitOptions;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        const bool hasValue = i + 1 < argc;
        if (a == "--out" && hasValue) out = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--threads" && hasValue) threads = std::max(1, std::atoi(argv[++i]));
        else if (a == "--scale" && hasValue) scale = std::atof(argv[++i]);
        else if (a == "--limit" && hasValue) limitSeconds = std::atof(argv[++i]);
        else if (a == "--seed" && hasValue) seedOffset = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--fresh") fresh = true;
        else if (a == "--improve") improve = true;
        else if (a == "--verify") verifyOnly = true;
        else if (a == "--orbits") orbits = true;
        else if (a == "--tabu-only") orbitOptions.tabuOnly = true;
        else if (a == "--groups-only") orbitOptions.groupsOnly = true;
        else if (a == "--small-groups") orbitOptions.smallGroups = true;
        else if (a == "--groups" && hasValue) orbitOptions.groupFilter = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--passes" && hasValue) orbitOptions.passes = std::max(1, std::atoi(argv[++i]));
        else if (a == "--rounds" && hasValue) orbitOptions.rounds = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--ilp-seconds" && hasValue) orbitOptions.ilpSeconds = std::atof(argv[++i]);
        else if (a == "--polish" && hasValue) orbitOptions.polishEffort = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--log" && hasValue) orbitOptions.log = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--targets" && hasValue) orbitOptions.targets = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--only" && hasValue) {
            const QStringList p = QString::fromLocal8Bit(argv[++i]).split(':');
            if (p.size() == 3 && isShippedWheel(p[0].toInt(), p[1].toInt(), p[2].toInt()))
                only.emplace_back(p[0].toInt(), p[1].toInt(), p[2].toInt());
            else {
                std::fprintf(stderr, "bad table %s\n", argv[i]);
                return 2;
            }
        } else {
            std::fprintf(stderr, "usage: build_wheels [--out DIR] [--threads N] [--scale F] [--limit SECONDS] "
                                 "[--seed K] [--fresh] [--improve] [--only N:X:Y ...] [--verify]\n"
                                 "       build_wheels --orbits [--threads N] [--limit SECONDS] [--only N:X:Y ...] "
                                 "[--passes P] [--rounds R] [--ilp-seconds S] [--polish UNITS] [--log FILE] "
                                 "[--targets CSV] [--tabu-only | --groups-only] [--small-groups] [--groups TEXT]\n");
            return 2;
        }
    }
    if (verifyOnly) return verifyFolder(out);
    if (orbits) {
        orbitOptions.out = out;
        orbitOptions.threads = threads;
        orbitOptions.only = only;
        orbitOptions.limitSeconds = limitSeconds;
        return runOrbitSearch(orbitOptions);
    }
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out));
        return 1;
    }

    std::vector<Key> jobs = only;
    if (jobs.empty())
        for (int n = kWheelMinReds; n <= kWheelMaxReds; ++n)
            for (int x = kWheelMinHit; x <= kWheelMaxHit; ++x)
                for (int y = 2; y <= std::min(x, kWheelMaxKept); ++y) jobs.emplace_back(n, x, y);
    // Largest first, so the long searches start at once.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Key& a, const Key& b) {
        return wheelLowerBound(std::get<0>(a), std::get<1>(a), std::get<2>(a))
            > wheelLowerBound(std::get<0>(b), std::get<1>(b), std::get<2>(b));
    });

    QElapsedTimer total;
    total.start();
    std::map<Key, Table> tables;
    std::mutex lock;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    auto worker = [&] {
        for (std::size_t j; (j = next++) < jobs.size();) {
            if (stop) break;  // out of time: the tables not started stay as they are
            const auto [n, x, y] = jobs[j];
            QElapsedTimer timer;
            timer.start();
            WheelBuildOptions options;
            options.seed = static_cast<std::uint64_t>(n * 100 + x * 10 + y) + seedOffset * 1000;
            options.effort = effortFor(n, x, y, scale);
            options.stallEffort = options.effort / 4;
            options.start = constructionFor(n, x, y);
            if (improve) {
                const auto old = readWheelTable(QDir(out).filePath(wheelTableFileName(n, x, y)), n);
                if (old && verifyWheel(n, x, y, *old).ok) options.start = *old;
            }
            options.cancel = &stop;
            const WheelBuildResult r = buildWheel(n, x, y, options);
            Table t{r.tickets, r.startSize, timer.elapsed() / 1000.0, QStringLiteral("search")};
            const QString path = QDir(out).filePath(wheelTableFileName(n, x, y));
            if (!fresh) {
                const auto old = readWheelTable(path, n);
                if (old && !better(t.tickets, *old) && verifyWheel(n, x, y, *old).ok) {
                    t.tickets = *old;
                    t.origin = QStringLiteral("kept");
                }
            }
            if (t.origin != "kept" && verifyWheel(n, x, y, t.tickets).ok) writeWheelTable(path, t.tickets);
            std::lock_guard<std::mutex> guard(lock);
            std::printf("C%dS%dE%d: %zu tickets (start %zu, bound %llu) in %.1f s, %.2g units\n", n, x, y,
                        t.tickets.size(), t.startSize,
                        static_cast<unsigned long long>(wheelLowerBound(n, x, y)), t.seconds,
                        double(r.effortUsed));
            std::fflush(stdout);
            tables[jobs[j]] = std::move(t);
        }
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i) pool.emplace_back(worker);
    // A wall-clock limit as a safety net: searches then stop and keep their best table so far.
    std::thread watchdog([&] {
        while (!stop && total.elapsed() < limitSeconds * 1000)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        stop = true;
    });
    for (auto& t : pool) t.join();
    stop = true;
    watchdog.join();

    // The tables not built in this run take part in the derivations as they stand.
    for (int n = kWheelMinReds; n <= kWheelMaxReds; ++n)
        for (int x = kWheelMinHit; x <= kWheelMaxHit; ++x)
            for (int y = 2; y <= std::min(x, kWheelMaxKept); ++y) {
                if (tables.count({n, x, y})) continue;
                const auto old = readWheelTable(QDir(out).filePath(wheelTableFileName(n, x, y)), n);
                if (old && verifyWheel(n, x, y, *old).ok) tables[{n, x, y}] = Table{*old, old->size(), 0, QStringLiteral("kept")};
            }

    // A table serves for one red less, for 中 one more and for 保 one less: derive and keep the
    // smaller until nothing changes.
    for (bool changed = true; changed;) {
        changed = false;
        for (auto& [key, t] : tables) {
            const auto [n, x, y] = key;
            std::vector<std::pair<Key, std::vector<WheelTicket>>> from;
            if (auto it = tables.find({n + 1, x, y}); it != tables.end())
                from.emplace_back(it->first, dropLastRed(n + 1, it->second.tickets));
            if (auto it = tables.find({n, x - 1, y}); it != tables.end())
                from.emplace_back(it->first, it->second.tickets);
            if (auto it = tables.find({n, x, y + 1}); it != tables.end())
                from.emplace_back(it->first, it->second.tickets);
            for (auto& [src, tickets] : from) {
                if (!better(tickets, t.tickets)) continue;
                tickets = pruneWheel(n, x, y, tickets);
                if (better(tickets, t.tickets) && verifyWheel(n, x, y, tickets).ok) {
                    t.tickets = tickets;
                    t.origin = QStringLiteral("from C%1S%2E%3")
                                   .arg(std::get<0>(src)).arg(std::get<1>(src)).arg(std::get<2>(src));
                    changed = true;
                }
            }
        }
    }

    int failures = 0;
    for (const auto& [key, t] : tables) {
        const auto [n, x, y] = key;
        const WheelCheck c = verifyWheel(n, x, y, t.tickets);
        QString error;
        if (!c.ok || !writeWheelTable(QDir(out).filePath(wheelTableFileName(n, x, y)), t.tickets, &error)) {
            std::printf("FAIL C%dS%dE%d: %s\n", n, x, y, qPrintable(c.ok ? error : c.problem));
            ++failures;
            continue;
        }
        std::printf("| %d | %d | %d | %zu | %llu | %s |\n", n, x, y, t.tickets.size(),
                    static_cast<unsigned long long>(wheelLowerBound(n, x, y)), qPrintable(t.origin));
    }
    for (int n = kWheelMinReds; n <= kWheelMaxReds; ++n)
        for (int x = kWheelMinHit; x <= kWheelMaxHit; ++x)
            for (int y = 2; y <= std::min(x, kWheelMaxKept); ++y)
                if (!tables.count({n, x, y})) {
                    std::printf("MISSING C%dS%dE%d (run again to build it)\n", n, x, y);
                    ++failures;
                }
    std::printf("%zu tables, %d failed, %.0f s with %d threads\n", tables.size(), failures,
                total.elapsed() / 1000.0, threads);
    return failures == 0 ? 0 : 1;
}
