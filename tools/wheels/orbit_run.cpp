/*
 * Shrinks the stored wheel tables towards their target sizes, in passes of growing effort. A pass
 * lists the tables above target and tries on each a known construction, combining, a tabu search
 * and then covers built from symmetry groups, the last shared out among worker threads. Results go
 * through offer, which writes a table only when it is complete and smaller, then tries it on
 * neighbouring tables. The log doubles as memory: steps it records as finished are skipped by the
 * next run. A watchdog thread raises a stop flag at the time limit.
 */
#include "orbit_run.h"

#include "orbit_ilp.h"
#include "reduction/wheel_builder.h"
#include "reduction/wheel_constructions.h"
#include "reduction/wheel_orbits.h"
#include "reduction/wheel_table.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace xylp {

namespace {

// Work (list entries visited) of the weighting search on the orbits per round of the iterated greedy.
constexpr std::uint64_t kWeightingWorkPerRound = 100'000;

using Key = std::tuple<int, int, int>;

// 10, 5, 4 gives C10S5E4. The name holds no space, so it stays one word when the log is split.
QString tableName(int n, int x, int y) { return QStringLiteral("C%1S%2E%3").arg(n).arg(x).arg(y); }

// A file that cannot be opened gives an empty map, and the run then has no jobs. Rows with fewer
// than four columns or for wheels that are not shipped are passed over, and of two rows for one
// wheel the later counts.
std::map<Key, std::size_t> readTargets(const QString& path)
{
    std::map<Key, std::size_t> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
    QTextStream in(&f);
    in.readLine();  // header
    while (!in.atEnd()) {
        const QStringList p = in.readLine().split(',');
        if (p.size() < 4) continue;
        const Key k{p[0].toInt(), p[1].toInt(), p[2].toInt()};
        if (isShippedWheel(std::get<0>(k), std::get<1>(k), std::get<2>(k))) out[k] = p[3].toULongLong();
    }
    return out;
}

// Each mask must have exactly six bits set. The loop takes the lowest bit and clears it with m &=
// m - 1, so the reds of a ticket come out ascending: bits 0, 4 and 9 become reds 1, 5 and 10.
std::vector<WheelTicket> toTickets(const std::vector<wheel::Mask>& masks)
{
    std::vector<WheelTicket> out;
    out.reserve(masks.size());
    for (wheel::Mask m : masks) {
        WheelTicket t{};
        for (int j = 0; j < 6; ++j, m &= m - 1) t[j] = std::countr_zero(m) + 1;
        out.push_back(t);
    }
    std::sort(out.begin(), out.end());
    return out;
}

class Run {
public:
    // Targets and log are read once, here. A log line is remembered by its first three words,
    // table, step and pass, as in "C10S5E4 <group> pass1". Lines of interrupted steps start with
    // "# ", which shifts the words so that they match no step. Step and group names must therefore
    // hold no spaces.
    explicit Run(const OrbitRunOptions& o) : o_(o), targets_(readTargets(o.targets))
    {
        QFile f(o.log);
        if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream in(&f);
            while (!in.atEnd()) {
                const QStringList p = in.readLine().split(' ');
                if (p.size() >= 3) done_.insert(p[0] + ' ' + p[1] + ' ' + p[2]);
            }
        }
    }

    // Reads the file at each call, so it sees what other threads have written since. A missing or
    // unreadable table counts as the largest size_t, which makes any real table smaller than it.
    std::size_t currentSize(int n, int x, int y) const
    {
        const auto t = readWheelTable(QDir(o_.out).filePath(wheelTableFileName(n, x, y)), n);
        return t ? t->size() : ~std::size_t{0};
    }

    // Writes the table when it is smaller than the one in the folder and verified, then the
    // tables it serves for. Returns whether it was written. Callers hold lock_.
    bool offer(int n, int x, int y, std::vector<WheelTicket> tickets, const QString& how)
    {
        // The size is read again under lock_, because the caller's search may have run for minutes
        // while another thread wrote a smaller table. A table of equal size is refused, so each
        // write makes the stored one strictly smaller.
        const std::size_t old = currentSize(n, x, y);
        if (tickets.empty() || tickets.size() >= old) return false;
        if (!verifyWheel(n, x, y, tickets).ok) {
            std::printf("REJECTED %s from %s: not complete\n", qPrintable(tableName(n, x, y)), qPrintable(how));
            return false;
        }
        std::sort(tickets.begin(), tickets.end());
        QString error;
        if (!writeWheelTable(QDir(o_.out).filePath(wheelTableFileName(n, x, y)), tickets, &error)) {
            std::printf("FAIL writing %s: %s\n", qPrintable(tableName(n, x, y)), qPrintable(error));
            return false;
        }
        const auto target = targets_.find({n, x, y});
        std::printf("IMPROVED %s: %zu -> %zu (%s)%s\n", qPrintable(tableName(n, x, y)),
                    old == ~std::size_t{0} ? 0 : old, tickets.size(), qPrintable(how),
                    target != targets_.end() && tickets.size() <= target->second ? " at target" : "");
        std::fflush(stdout);
        appendLog(QStringLiteral("%1 written %2 %3 %4").arg(tableName(n, x, y)).arg(tickets.size()).arg(old).arg(how));
        const QString from = QStringLiteral("from %1").arg(tableName(n, x, y));
        // Dropping the last red gives a table for n - 1 reds. Any x + 1 reds contain x reds that
        // are already served, and a guarantee of y matches includes y - 1, so those two take the
        // tickets unchanged. From 10, 5, 4 the candidates are 9, 5, 4 and 10, 6, 4 and 10, 5, 3.
        const std::vector<std::pair<Key, std::vector<WheelTicket>>> derived = {
            {{n - 1, x, y}, n > kWheelMinReds ? dropLastRed(n, tickets) : std::vector<WheelTicket>{}},
            {{n, x + 1, y}, tickets},
            {{n, x, y - 1}, tickets},
        };
        // The size is compared before pruning, so pruning is spent only on tables that are already
        // smaller. The recursion passes each gain on to further tables while lock_ stays held;
        // offer must not take the mutex itself, since std::mutex cannot be locked twice by one
        // thread.
        for (const auto& [k, t] : derived) {
            const auto [dn, dx, dy] = k;
            if (t.empty() || !isShippedWheel(dn, dx, dy) || t.size() >= currentSize(dn, dx, dy)) continue;
            offer(dn, dx, dy, pruneWheel(dn, dx, dy, t), from);
        }
        return true;
    }

    // Callers hold lock_, which keeps lines from different threads apart. The file is opened and
    // closed for each line, so finished steps are on record even if the run is killed later. If it
    // cannot be opened the line is dropped, and the next run repeats that step.
    void appendLog(const QString& line)
    {
        QFile f(o_.log);
        if (f.open(QIODevice::Append | QIODevice::Text)) f.write((line + '\n').toUtf8());
    }

    // One group for one table: orbit cover, exact solve, polish; offers the result.
    // Tabu search from a cover that came near the table in the folder; keeps the result when smaller.
    // Returns the size the search reached.
    std::size_t polish(int n, int x, int y, std::uint64_t seed, int pass, const std::atomic<bool>& stop,
                       std::vector<WheelTicket>& tickets, QString& how)
    {
        // Effort grows with the pass, and a quarter of it without progress is the stall limit: a
        // polishEffort of 1000 gives 3000 and 750 in pass 3. tickets and how are changed only when
        // the search ends smaller, while the size reached is returned either way for the log.
        WheelBuildOptions b;
        b.seed = seed;
        b.effort = o_.polishEffort * pass;
        b.stallEffort = b.effort / 4;
        b.start = tickets;
        b.tabu = true;
        b.cancel = &stop;
        auto r = buildWheel(n, x, y, b);
        const std::size_t reached = r.tickets.size();
        if (reached < tickets.size()) {
            tickets = std::move(r.tickets);
            how += QStringLiteral(" + local search");
        }
        return reached;
    }

    // Narrows one result step by step: a greedy orbit cover, the weighting search, the exact
    // solver if built in, then single tickets pruned and polished. The first three choose whole
    // orbits of g; the last two work on tickets and may break the symmetry to get smaller. The
    // searching runs without lock_, which is taken only to offer and report.
    void tryGroup(int n, int x, int y, const WheelGroup& g, int pass, const std::atomic<bool>& stop)
    {
        QElapsedTimer timer;
        timer.start();
        const QString id = tableName(n, x, y) + ' ' + QString::fromStdString(g.name) + QStringLiteral(" pass%1").arg(pass);
        const OrbitCoverProblem p(g, 6, x, y, o_.maxEntries);
        // The skip is logged under the step's own id, so later runs count the group as done. After
        // raising maxEntries, these lines must leave the log for the group to be tried again.
        if (!p.ok()) {
            std::lock_guard<std::mutex> guard(lock_);
            appendLog(id + " skipped (too many orbits)");
            return;
        }
        // The seed depends on table and pass alone, so a repeat starts alike and another pass
        // differs: 10, 5, 4 in pass 1 gives 1054 * 7919 + 104729 = 8451355.
        const std::uint64_t seed = static_cast<std::uint64_t>(n * 100 + x * 10 + y) * 7919 + pass * 104729;
        // Rounds double with each pass: 100 becomes 200 in pass 2 and 400 in pass 3.
        const std::uint64_t rounds = o_.rounds << (pass - 1);
        OrbitCoverSolution s = solveOrbitCover(p, seed, rounds, &stop);
        QString how = QString::fromStdString(g.name) + QStringLiteral(" orbits");
        const std::size_t greedySize = s.tickets;
        if (!stop) s = improveOrbitCover(p, s, seed, rounds * kWeightingWorkPerRound, &stop);
        const QString weighting = s.tickets < greedySize ? QStringLiteral(" weighting %1").arg(s.tickets) : QString();
        QString ilp;
        // The solver is not given the stop flag; once started, it is ended by its own limit of
        // ilpSeconds times the pass. Its cover replaces the present one only when it is solved and
        // smaller, since an unsolved result may still list orbits.
        if (orbitIlpAvailable() && !stop) {
            const OrbitIlpResult r = solveOrbitIlp(p, s.orbits, o_.ilpSeconds * pass);
            if (r.solved && r.tickets < s.tickets) {
                s.orbits = r.orbits;
                s.tickets = r.tickets;
                how += QStringLiteral(" (ILP)");
            }
            ilp = QStringLiteral(" ilp %1 bound %2%3").arg(r.solved ? QString::number(r.tickets) : QStringLiteral("-"))
                      .arg(r.bound, 0, 'f', 1).arg(r.optimal ? QStringLiteral(" optimal") : QString());
        }
        ilp = weighting + ilp;
        const std::size_t orbitSize = s.tickets;
        auto tickets = pruneWheel(n, x, y, toTickets(p.tickets(s.orbits)));
        // Near means less than an eighth above the stored size: with 80 stored, covers of up to 89
        // tickets are polished. With no stored table the sum wraps round but is still huge, so the
        // cover is polished too.
        const std::size_t current = currentSize(n, x, y);
        std::size_t polished = 0;
        // Polish the covers that come near the table in the folder.
        if (!stop && tickets.size() < current + current / 8)
            polished = polish(n, x, y, seed, pass, stop, tickets, how);
        // The lock spans offer, the log line and the console line, so that the size check and the
        // write cannot be split by another thread and the report stays together.
        std::lock_guard<std::mutex> guard(lock_);
        offer(n, x, y, tickets, how);
        // A group cut short by the time limit is tried again by the next run.
        appendLog((stop ? QStringLiteral("# ") : QString()) + id + QStringLiteral(" orbits %1/%2 cover %3 pruned %4 polished %5%6 %7 s")
                           .arg(p.blockCount()).arg(p.targetCount()).arg(orbitSize).arg(tickets.size())
                           .arg(polished).arg(ilp).arg(timer.elapsed() / 1000.0, 0, 'f', 1));
        std::printf("  %s: %zu orbits, cover %zu, table %zu%s (%.1f s)\n", qPrintable(id), p.blockCount(), orbitSize,
                    tickets.size(), qPrintable(ilp), timer.elapsed() / 1000.0);
        std::fflush(stdout);
    }

    // Point adding for 中t保t: the table for n - 1 reds as it stands, plus a covering of the
    // (t-1)-subsets of n - 1 reds by sets of five (a union of orbits of g) with red n added to each.
    void tryPointAdding(int n, int t, const WheelGroup& g, int pass, const std::atomic<bool>& stop)
    {
        QElapsedTimer timer;
        timer.start();
        const QString id = tableName(n, t, t) + QStringLiteral(" add-point:") + QString::fromStdString(g.name)
                           + QStringLiteral(" pass%1").arg(pass);
        // The group g must act on n - 1 points, as both parts leave out red n. For n = 10 and t =
        // 4, four reds without red 10 are served by the table for 9 reds; four with red 10 leave
        // three others, which lie together in one of the sets of five. Hence blocks of 5 and
        // subsets of t - 1.
        const auto base = readWheelTable(QDir(o_.out).filePath(wheelTableFileName(n - 1, t, t)), n - 1);
        const OrbitCoverProblem p(g, 5, t - 1, t - 1, o_.maxEntries);
        if (!base || !p.ok()) {
            std::lock_guard<std::mutex> guard(lock_);
            appendLog(id + " skipped");
            return;
        }
        const std::uint64_t seed = static_cast<std::uint64_t>(n * 100 + t * 11) * 7919 + pass * 104729;
        OrbitCoverSolution s = solveOrbitCover(p, seed, o_.rounds << (pass - 1), &stop);
        QString ilp;
        if (orbitIlpAvailable() && !stop) {
            const OrbitIlpResult r = solveOrbitIlp(p, s.orbits, o_.ilpSeconds * pass);
            if (r.solved && r.tickets < s.tickets) {
                s.orbits = r.orbits;
                s.tickets = r.tickets;
            }
            ilp = QStringLiteral(" ilp %1 bound %2").arg(r.solved ? QString::number(r.tickets) : QStringLiteral("-")).arg(r.bound, 0, 'f', 1);
        }
        // Before pruning the sizes add up: a base of 30 tickets and 12 sets of five make 42.
        // Pruning then removes what the two parts serve twice.
        auto tickets = pruneWheel(n, t, t, toTickets(addPoint(ticketMasks(*base), p.tickets(s.orbits), n)));
        QString how = QStringLiteral("point adding: %1 for %2 reds + %3 sets of five under %4")
                          .arg(tableName(n - 1, t, t)).arg(n - 1).arg(s.tickets).arg(QString::fromStdString(g.name));
        std::size_t polished = 0;
        const std::size_t current = currentSize(n, t, t);
        if (!stop && tickets.size() < current + current / 8)
            polished = polish(n, t, t, seed, pass, stop, tickets, how);
        std::lock_guard<std::mutex> guard(lock_);
        offer(n, t, t, tickets, how);
        appendLog((stop ? QStringLiteral("# ") : QString()) + id
                  + QStringLiteral(" base %1 sets %2 table %3 polished %4%5 %6 s")
                        .arg(base->size()).arg(s.tickets).arg(tickets.size()).arg(polished).arg(ilp)
                        .arg(timer.elapsed() / 1000.0, 0, 'f', 1));
        std::printf("  %s: %zu + %zu, table %zu%s (%.1f s)\n", qPrintable(id), base->size(),
                    static_cast<std::size_t>(s.tickets), tickets.size(), qPrintable(ilp), timer.elapsed() / 1000.0);
        std::fflush(stdout);
    }

    // 中t保t from the combining construction over the classical designs and the tables in the
    // folder (see CoveringLibrary), polished when it comes near the table.
    void tryCombining(int n, int t, int pass, const std::atomic<bool>& stop)
    {
        QElapsedTimer timer;
        timer.start();
        // The library is filled from the folder at each call, so gains made earlier in the run
        // feed the later combinations. Missing tables are left out.
        CoveringLibrary library;
        for (int v = kWheelMinReds; v <= kWheelMaxReds; ++v)
            for (int s = 2; s <= kWheelMaxKept; ++s) {
                // Not the table itself: what the rules make without it is polished and compared.
                if (!isShippedWheel(v, s, s) || (v == n && s == t)) continue;
                const auto table = readWheelTable(QDir(o_.out).filePath(wheelTableFileName(v, s, s)), v);
                if (!table) continue;
                library.offer(v, 6, s, ticketMasks(*table));
            }
        // Tables must be offered before combine, and recipe, size and the finished table are asked
        // for after it, so that they reflect what was offered.
        library.combine();
        const std::string recipe = library.recipe(n, 6, t);
        auto tickets = pruneWheel(n, t, t, combinedTable(library, n, t));
        const std::size_t made = tickets.size();
        QString how = QStringLiteral("combining: ") + QString::fromStdString(recipe);
        std::size_t polished = 0;
        // An empty table, when the rules yield nothing, skips the polish here and is refused by
        // offer, but the step is still logged as done.
        const std::size_t current = currentSize(n, t, t);
        if (!stop && !tickets.empty() && tickets.size() < current + current / 8)
            polished = polish(n, t, t, static_cast<std::uint64_t>(n * 100 + t * 11) * 7919 + pass * 104729 + 17,
                              pass, stop, tickets, how);
        std::lock_guard<std::mutex> guard(lock_);
        offer(n, t, t, tickets, how);
        appendLog((stop ? QStringLiteral("# ") : QString()) + tableName(n, t, t)
                  + QStringLiteral(" combine pass%1 size %2 table %3 polished %4 %5 s (%6)")
                        .arg(pass).arg(library.size(n, 6, t)).arg(made).arg(polished)
                        .arg(timer.elapsed() / 1000.0, 0, 'f', 1).arg(QString::fromStdString(recipe)));
        std::printf("  %s combining: %s = %zu, table %zu, polished %zu (%.1f s)\n", qPrintable(tableName(n, t, t)),
                    recipe.c_str(), static_cast<std::size_t>(library.size(n, 6, t)), made, polished,
                    timer.elapsed() / 1000.0);
        std::fflush(stdout);
    }

    // Runs one search a thread from the same stored table, differing only in seed: for 10, 5, 4 in
    // pass 1, threads 0 and 1 use 33674 and 33675. Without a stored table it returns and logs
    // nothing, so a later run can try again.
    void tryTabu(int n, int x, int y, int pass, const std::atomic<bool>& stop)
    {
        QElapsedTimer timer;
        timer.start();
        const auto start = readWheelTable(QDir(o_.out).filePath(wheelTableFileName(n, x, y)), n);
        if (!start) return;
        // One slot a thread, made before the threads start, so each writes its own result without
        // a lock and the vector does not move under them.
        std::vector<std::vector<WheelTicket>> found(static_cast<std::size_t>(o_.threads));
        std::vector<std::thread> pool;
        for (int t = 0; t < o_.threads; ++t)
            pool.emplace_back([&, t] {
                WheelBuildOptions b;
                b.seed = static_cast<std::uint64_t>(n * 100 + x * 10 + y) * 31 + pass * 1000 + t;
                b.effort = o_.polishEffort * pass * 2;
                b.stallEffort = b.effort / 3;
                b.start = *start;
                b.tabu = true;
                b.cancel = &stop;
                found[static_cast<std::size_t>(t)] = buildWheel(n, x, y, b).tickets;
            });
        // The searches must be over before found is read, and lock_ is taken only afterwards.
        for (auto& t : pool) t.join();
        std::size_t best = start->size();
        std::lock_guard<std::mutex> guard(lock_);
        // Results are offered in turn, and each must beat whatever the one before it left in the
        // folder. best starts at the old size, so it never reports a loss.
        for (auto& f : found) {
            best = std::min(best, f.size());
            offer(n, x, y, f, QStringLiteral("tabu search from the table"));
        }
        appendLog((stop ? QStringLiteral("# ") : QString()) + tableName(n, x, y)
                  + QStringLiteral(" tabu pass%1 from %2 best %3 %4 s").arg(pass).arg(start->size()).arg(best)
                        .arg(timer.elapsed() / 1000.0, 0, 'f', 1));
        std::printf("  %s tabu: %zu -> %zu (%.1f s)\n", qPrintable(tableName(n, x, y)), start->size(), best,
                    timer.elapsed() / 1000.0);
        std::fflush(stdout);
    }

    // Works through the tables one at a time; the parallel work is inside a table. Sizes are read
    // from the folder again before each costly step, because a step may have reached the target
    // already, directly or through a derived table.
    int run()
    {
        QElapsedTimer total;
        total.start();
        std::atomic<bool> stop{false};
        // Polls every 200 ms, so the flag goes up at most about that long after the limit. It is
        // also the way the thread ends early, when the main loop finishes first.
        std::thread watchdog([&] {
            while (!stop && total.elapsed() < o_.limitSeconds * 1000)
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            stop = true;
        });
        std::printf("solver: %s\n", orbitIlpAvailable() ? "CBC" : "none (local search only)");
        std::fflush(stdout);
        for (int pass = 1; pass <= o_.passes && !stop; ++pass) {
            // Tables above their target, furthest above first (sizes as they stand now).
            std::vector<std::pair<std::size_t, Key>> jobs;
            for (const auto& [k, target] : targets_) {
                if (!o_.only.empty() && std::find(o_.only.begin(), o_.only.end(), k) == o_.only.end()) continue;
                const auto [n, x, y] = k;
                const std::size_t now = currentSize(n, x, y);
                // A table at 90 with target 80 is 10 above and comes before one that is 5 above. A
                // missing table has the largest size_t as its size, so it leads the list.
                if (now > target) jobs.emplace_back(now - target, k);
            }
            std::sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
            for (const auto& job : jobs) {
                if (stop) break;
                // Plain variables, not bindings: the threads below capture them.
                const Key k = job.second;
                const int n = std::get<0>(k), x = std::get<1>(k), y = std::get<2>(k);
                // k comes from targets_, so the lookup with [] adds no entry.
                if (currentSize(n, x, y) <= targets_[k]) continue;  // reached through another table
                {
                    // The construction is checked for completeness before it is pruned, and offer
                    // checks the pruned table once more before writing.
                    const auto c = constructionFor(n, x, y);
                    std::lock_guard<std::mutex> guard(lock_);
                    if (!c.empty() && verifyWheel(n, x, y, c).ok) offer(n, x, y, pruneWheel(n, x, y, c), "construction");
                }
                // Tasks: each group for the table itself; for 中t保t also each group on n - 1 reds
                // for point adding.
                std::vector<std::pair<bool, WheelGroup>> groups;
                // The leading space matters: appended to table and step name, it gives the same
                // three words that the constructor kept from the log.
                const QString passName = QStringLiteral(" pass%1").arg(pass);
                const auto wanted = [&](const WheelGroup& g) {
                    return o_.groupFilter.isEmpty() || QString::fromStdString(g.name).contains(o_.groupFilter);
                };
                const auto menu = [&](int points) {
                    auto groups = wheelGroups(points);
                    if (o_.smallGroups) {
                        const auto small = smallWheelGroups(points);
                        groups.insert(groups.end(), small.begin(), small.end());
                    }
                    return groups;
                };
                for (const WheelGroup& g : menu(n))
                    if (wanted(g) && !done_.count(tableName(n, x, y) + ' ' + QString::fromStdString(g.name) + passName))
                        groups.emplace_back(false, g);
                // Point adding needs the table for n - 1 reds, so that wheel must be shipped, and
                // its groups act on n - 1 points. The flag in the pair tells the workers which of
                // the two methods to call.
                if (x == y && x >= 3 && isShippedWheel(n - 1, x, y))
                    for (const WheelGroup& g : menu(n - 1))
                        if (wanted(g) && !done_.count(tableName(n, x, y) + QStringLiteral(" add-point:") + QString::fromStdString(g.name) + passName))
                            groups.emplace_back(true, g);
                // Large groups go first, since they usually leave fewer orbits and so a smaller
                // problem. The stable sort keeps the menu order among groups of equal order, with
                // those for the table itself before those for point adding.
                std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
                    return a.second.order > b.second.order;
                });
                std::printf("%s: %zu now, target %zu, %zu groups to try (pass %d)\n", qPrintable(tableName(n, x, y)),
                            currentSize(n, x, y), targets_[k], groups.size(), pass);
                std::fflush(stdout);
                // Combining uses no group, so a group filter turns it off.
                const QString combineId = tableName(n, x, y) + QStringLiteral(" combine") + passName;
                if (!stop && x == y && o_.groupFilter.isEmpty() && !done_.count(combineId)
                    && currentSize(n, x, y) > targets_[k])
                    tryCombining(n, x, pass, stop);
                // Tabu search from the table as it stands first (one seed a thread), then the groups.
                const QString tabuId = tableName(n, x, y) + QStringLiteral(" tabu") + passName;
                if (!stop && !o_.groupsOnly && currentSize(n, x, y) > targets_[k] && !done_.count(tabuId))
                    tryTabu(n, x, y, pass, stop);
                if (o_.tabuOnly) continue;
                // Workers draw their next index from this shared counter; the atomic increment
                // hands each group to one thread, and a thread that finishes early simply takes
                // another.
                std::atomic<std::size_t> next{0};
                std::vector<std::thread> pool;
                for (int t = 0; t < o_.threads; ++t)
                    pool.emplace_back([&] {
                        for (std::size_t i; !stop && (i = next++) < groups.size();) {
                            // A gain by any worker can reach the target, after which the remaining
                            // groups are left untried and unlogged.
                            if (currentSize(n, x, y) <= targets_[k]) break;
                            if (groups[i].first) tryPointAdding(n, x, groups[i].second, pass, stop);
                            else tryGroup(n, x, y, groups[i].second, pass, stop);
                        }
                    });
                // The workers hold references to groups, next and k, which end with this loop
                // step, so they must be joined before it.
                for (auto& t : pool) t.join();
            }
        }
        // Raised before the join; otherwise a run that finished early would wait for the watchdog
        // until the time limit.
        stop = true;
        watchdog.join();
        std::printf("orbit run ended after %.0f s\n", total.elapsed() / 1000.0);
        return 0;
    }

private:
    OrbitRunOptions o_;
    std::map<Key, std::size_t> targets_;
    // Filled by the constructor and only read afterwards, so the workers' steps do not change it.
    // Repeats within a run are avoided by the pass number in each entry.
    std::set<QString> done_;
    // Guards writing to the folder and the log. currentSize is also called without it to decide
    // what is worth trying; the binding comparison is the one in offer.
    std::mutex lock_;
};

}  // namespace

// Targets and log are read when run is constructed, so edits to those files during the search have
// no effect until the next call.
int runOrbitSearch(const OrbitRunOptions& options)
{
    Run run(options);
    return run.run();
}

}  // namespace xylp
