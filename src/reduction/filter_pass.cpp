#include "reduction/filter_pass.h"

#include "core/conventions.h"
#include "reduction/formula_condition.h"
#include "reduction/plain_digits.h"
#include "reduction/ticket_file.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace xylp {

namespace {

constexpr int kLargestRed = 1000000;       // a red item beyond this is no ticket number

bool isBlankByte(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// A red item read the lenient way, when it is a whole number.
bool wholeNumber(QByteArrayView item, int* out)
{
    if (readPlainDigits(item, 6, out)) return true;
    const double v = readLenient(decodeTicketText(item));
    if (v != std::floor(v) || std::abs(v) > kLargestRed) return false;
    *out = int(v);
    return true;
}

QString passFailed(const QString& cause)
{
    return QStringLiteral("缩水没有完成，原有结果保持不变。\n") + cause;
}

// The survivor's record text: positions 1..6 separated by single blanks, " + ", position 7.
qsizetype joinSurvivor(const FilterTicket& t, char* out)
{
    char* p = out;
    for (int i = 0; i < 6; ++i) {
        if (i) *p++ = ' ';
        std::memcpy(p, t.redTexts[size_t(i)].data(), size_t(t.redTexts[size_t(i)].size()));
        p += t.redTexts[size_t(i)].size();
    }
    std::memcpy(p, " + ", 3);
    p += 3;
    std::memcpy(p, t.blue.data(), size_t(t.blue.size()));
    return (p - out) + t.blue.size();
}

}  // namespace

bool splitFilterTicket(QByteArrayView text, FilterTicket* t)
{
    const qsizetype plus = text.indexOf('+');
    if (plus < 0) return false;
    const char* p = text.data();
    qsizetype start = 0;
    for (int i = 0; i < 6; ++i) {
        // The item up to the next blank, read as digits on the way.
        qsizetype end = start;
        int value = 0;
        bool digits = true;
        for (; end < plus && p[end] != ' '; ++end) {
            const char c = p[end];
            digits = digits && c >= '0' && c <= '9' && end - start < 6;
            if (digits) value = value * 10 + (c - '0');
        }
        if (end == start || (i < 5 && end == plus)) return false;
        t->redTexts[size_t(i)] = text.sliced(start, end - start);
        if (digits)
            t->reds[size_t(i)] = value;
        else if (!wholeNumber(t->redTexts[size_t(i)], &t->reds[size_t(i)]))
            return false;
        start = end + 1;
    }
    qsizetype b = plus + 1, e = text.size();
    while (b < e && isBlankByte(p[b])) ++b;
    while (e > b && isBlankByte(p[e - 1])) --e;
    t->blue = text.sliced(b, e - b);
    return true;
}

namespace {

using TestList = std::vector<std::unique_ptr<PreparedFilterTest>>;

TestList prepareTests(std::span<const FilterTestRow> rows, const ConditionSet& conditions, const SharedState& state)
{
    TestList active;
    for (const FilterTestRow& row : rows) {
        if (!row.prepare) continue;
        if (auto test = row.prepare(conditions, state)) active.push_back(std::move(test));
    }
    return active;
}

// The first test from `from` on that rejects the ticket, or -1.
int firstRejecting(const TestList& tests, const FilterTicket& t, size_t from = 0)
{
    for (size_t i = from; i < tests.size(); ++i)
        if (!tests[i]->passes(t)) return int(i);
    return -1;
}

// Whether a ticket that test `rejected` turned down (-1: none) passes, the rejecting tests asked
// in order whether they let it go on after all (on the pass's own thread, in ticket order).
bool survives(const TestList& tests, const FilterTicket& t, int rejected)
{
    while (rejected >= 0) {
        if (!tests[size_t(rejected)]->rescues()) return false;
        rejected = firstRejecting(tests, t, size_t(rejected) + 1);
    }
    return true;
}

constexpr int kNoTicket = -2;
constexpr long long kPassBlockRecords = 4096;        // records a worker tests at a time
constexpr long long kThreadedFrom = 65536;        // shorter passes run on one thread

// The record of a survivor's text, laid out as the writer lays it out; the text's length (a text
// longer than a record holds is not laid out: the writer refuses it).
qsizetype layOutSurvivor(const FilterTicket& t, char* record)
{
    qsizetype n = 5 + 3 + t.blue.size();
    for (const QByteArrayView& red : t.redTexts) n += red.size();
    if (n > kTicketTextCapacity) return n;
    record[0] = char(n & 0xff);
    record[1] = char((n >> 8) & 0xff);
    // Mostly the record's text is already so: its reds, " + " and the blue part lie together.
    // (The blue part's start is compared first: only then do the three bytes lie inside the text.)
    const char* redsEnd = t.redTexts[5].data() + t.redTexts[5].size();
    if (t.blue.data() == redsEnd + 3 && std::memcmp(redsEnd, " + ", 3) == 0)
        std::memcpy(record + 2, t.redTexts[0].data(), size_t(n));
    else
        joinSurvivor(t, record + 2);
    std::memset(record + 2 + n, 0, size_t(kTicketTextCapacity - n));
    return n;
}

// A block of records as read from the file, tested on worker threads: per record the first
// rejecting test (or -1, or kNoTicket) and the survivor's record, in the record's place.
struct Block {
    std::vector<char> records;        // the records as read
    long long count = 0;
    std::vector<int> rejected;
    std::vector<char> survivors;      // survivor records, each in its record's place
    std::vector<qsizetype> length;    // survivor text lengths
    bool ready = false;  // tested

    Block()
    {
        records.resize(size_t(kPassBlockRecords * kTicketRecordLength));
        rejected.resize(size_t(kPassBlockRecords));
        survivors.resize(size_t(kPassBlockRecords * kTicketRecordLength));
        length.resize(size_t(kPassBlockRecords));
    }
    long long size() const { return count; }
    QByteArrayView record(long long i) const { return ticketRecordText(records.data() + i * kTicketRecordLength); }
    char* survivor(long long i) { return survivors.data() + i * kTicketRecordLength; }
    void test(const TestList& tests)
    {
        FilterTicket t;
        for (long long i = 0; i < count; ++i) {
            if (!splitFilterTicket(record(i), &t)) {
                rejected[size_t(i)] = kNoTicket;
                continue;
            }
            rejected[size_t(i)] = firstRejecting(tests, t);
            if (rejected[size_t(i)] < 0) length[size_t(i)] = layOutSurvivor(t, survivor(i));
        }
    }
};

int workerCount(int asked, long long total)
{
    if (asked > 0) return asked;
    if (total < kThreadedFrom) return 1;
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

// Worker threads that test whole blocks handed to them, each with its own tests, while the
// pass's own thread reads the next blocks and writes the finished ones in order. They stop and
// are joined when the pipeline goes out of scope.
class TestingPipeline {
public:
    TestingPipeline(std::vector<TestList>& tests)
    {
        for (TestList& own : tests) {
            try {
                threads_.emplace_back([this, &own] { work(own); });
            } catch (const std::system_error&) {
                break;  // fewer workers; at least the pass's own thread tests
            }
        }
    }
    ~TestingPipeline()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    bool running() const { return !threads_.empty(); }
    void submit(Block* b)
    {
        {
            std::lock_guard lock(mutex_);
            b->ready = false;
            todo_.push_back(b);
        }
        wake_.notify_all();
    }
    void wait(const Block* b)
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [b] { return b->ready; });
    }

private:
    void work(const TestList& tests)
    {
        for (;;) {
            Block* b = nullptr;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !todo_.empty(); });
                if (todo_.empty()) return;
                b = todo_.front();
                todo_.pop_front();
            }
            b->test(tests);
            {
                std::lock_guard lock(mutex_);
                b->ready = true;
            }
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Block*> todo_;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace

FilterPassResult runFilterPass(SharedState& state, const ConditionSet& conditions,
                               const GenerationProgress& progress, std::span<const FilterTestRow> tests, int threads)
{
    FilterPassResult r;
    // A formula condition that cannot be read refuses the pass before anything is replaced.
    r.error = formulaConditionRefusal(conditions.formula, state);
    if (!r.error.isEmpty()) return r;
    const long long total = std::max(0LL, state.ticket_count);
    if (total != 0) progress.range(0, int(std::min<long long>(total, INT_MAX)));

    const TestList active = prepareTests(tests, conditions, state);

    TicketFileReader reader;
    if (total > 0) {
        QString why;
        if (!reader.openCurrent(state, &why)) {
            r.error = passFailed(why);
            return r;
        }
        if (reader.recordsInFile() < total) {
            r.error = passFailed(QStringLiteral("%1: 文件只有%2注，应有%3注")
                                     .arg(shownPath(state.ticket_file_path))
                                     .arg(reader.recordsInFile())
                                     .arg(total));
            return r;
        }
    }
    TicketFileWriter writer(filterTicketFilePath(state));
    if (!writer.open()) {
        r.error = passFailed(writer.error());
        return r;
    }

    // Worker threads test blocks with tests prepared for each alone, while this thread reads the
    // next blocks; the survivors are written here in record order, so the file is the same
    // whatever the number of workers. Rescues are asked here, in ticket order.
    const int workers = workerCount(threads, total);
    std::vector<TestList> workerTests;
    for (int w = 0; w < workers && workers > 1; ++w) workerTests.push_back(prepareTests(tests, conditions, state));
    std::vector<Block> blocks(workers > 1 ? size_t(2 * workers) : 1);  // outlives the workers
    TestingPipeline pipeline(workerTests);

    reader.seekRecord(1);
    FilterTicket ticket;
    long long read = 0, blocksRead = 0, blocksWritten = 0;
    for (long long done = 0; done < total;) {
        // Read ahead while a block is free.
        while (read < total && blocksRead - blocksWritten < (long long)blocks.size()) {
            Block& b = blocks[size_t(blocksRead % (long long)blocks.size())];
            const long long count = std::min(kPassBlockRecords, total - read);
            b.count = reader.nextRecords(count, b.records.data());
            if (b.count < count) {
                r.error = passFailed(QStringLiteral("%1: 第%2注读不出来").arg(shownPath(state.ticket_file_path)).arg(read + b.count + 1));
                return r;  // the pipeline stops its workers; the writer drops its temporary file
            }
            read += count;
            ++blocksRead;
            if (pipeline.running()) {
                pipeline.submit(&b);
            } else {
                b.test(active);
                b.ready = true;
            }
        }
        // Write the oldest block once it is tested: its survivors moved together, then at once.
        Block& b = blocks[size_t(blocksWritten % (long long)blocks.size())];
        pipeline.wait(&b);
        long long kept = 0;
        for (long long i = 0; i < b.size(); ++i) {
            const int rejected = b.rejected[size_t(i)];
            if (rejected == kNoTicket) continue;
            if (rejected >= 0) {
                splitFilterTicket(b.record(i), &ticket);
                if (!survives(active, ticket, rejected)) continue;
                b.length[size_t(i)] = layOutSurvivor(ticket, b.survivor(i));
            }
            if (b.length[size_t(i)] > kTicketTextCapacity) {
                char text[2 * kTicketRecordLength];
                splitFilterTicket(b.record(i), &ticket);
                writer.append(QByteArrayView(text, joinSurvivor(ticket, text)));  // refused and counted
                continue;
            }
            if (kept != i) std::memcpy(b.survivor(kept), b.survivor(i), kTicketRecordLength);
            ++kept;
        }
        if (!writer.appendRecords(b.survivors.data(), kept)) {
            r.error = passFailed(writer.error());
            return r;
        }
        done += b.size();
        ++blocksWritten;
        progress.value(int(std::min<long long>(done, INT_MAX)));
    }
    progress.value(int(std::min<long long>(total, INT_MAX)));

    reader.close();  // the new file may replace the one being read
    r.refused = writer.refused();
    if (!writer.commit()) {
        r.error = passFailed(writer.error());
        return r;
    }
    r.replaced = true;
    r.count = writer.count();
    setCurrentTicketFile(state, writer.targetPath(), r.count);
    return r;
}

}  // namespace xylp
