// Mutated analysis files fed to the record reader for a bounded time. The reader must never crash
// or read outside its input (this program is also built with AddressSanitizer and
// UndefinedBehaviorSanitizer), and whatever it accepts must be a record the program can use: every
// count and index within its range, and written back to the same bytes it was read from.
//
// The mutator is seeded, so a failure repeats: the seed and the iteration are printed with it.
// QUANTOREL_FUZZ_SECONDS sets the time budget (default 3), QUANTOREL_FUZZ_SEED the seed.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Record.h"
#include "support/AnalysisRecFixtures.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Encode(const AnalysisRec& r) {
    Bytes b;
    EXPECT_TRUE(DIMGNRL::EncodeAnalysisRecord(r, b).ok());
    return b;
}

double RecordEnvNumber(const char* name, double fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtod(v, nullptr) : fallback;
}

class RecordMutator {
  public:
    RecordMutator(uint64_t seed, std::vector<int> fieldStarts)
        : rng_(seed), starts_(std::move(fieldStarts)) {}

    void Mutate(Bytes& b) {
        const int rounds = 1 + Below(4);
        for (int i = 0; i < rounds; ++i) MutateOnce(b);
    }

  private:
    int Below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // 16-bit values that sit on the edges of the ranges the reader checks.
    int Interesting16() {
        static constexpr int kValues[] = {
            0,  1,  2,   3,   4,   5,   6,  7,  8,     10,     11,  12,  13,   15,   16,   39,   40,
            58, 59, 370, 371, 405, 406, -1, -2, 32767, -32768, 255, 256, 1500, 1501, 6350, 65535};
        return kValues[Below(static_cast<int>(std::size(kValues)))];
    }

    void Put16(Bytes& b, size_t at, int v) {
        if (at + 1 >= b.size()) return;
        b[at] = static_cast<uint8_t>(v & 0xFF);
        b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
    }

    void MutateOnce(Bytes& b) {
        const int n = static_cast<int>(b.size());
        switch (Below(9)) {
            case 0:  // flip a bit
                if (n) b[Below(n)] ^= static_cast<uint8_t>(1u << Below(8));
                break;
            case 1:  // set a byte
                if (n) b[Below(n)] = static_cast<uint8_t>(Below(256));
                break;
            case 2:  // an edge value at the start of a field (as laid out before mutation)
                Put16(b,
                      static_cast<size_t>(starts_[1 + Below(static_cast<int>(starts_.size()) - 2)]),
                      Interesting16());
                break;
            case 3:  // an edge value anywhere
                if (n > 1) Put16(b, static_cast<size_t>(Below(n - 1)), Interesting16());
                break;
            case 4:  // cut the file
                b.resize(static_cast<size_t>(Below(n + 1)));
                break;
            case 5:  // insert bytes, shifting every later field
                if (n) {
                    const int at = Below(n + 1), len = 1 + Below(16);
                    b.insert(b.begin() + at, static_cast<size_t>(len),
                             static_cast<uint8_t>(Below(256)));
                }
                break;
            case 6:  // delete bytes
                if (n) {
                    const int at = Below(n), len = 1 + Below(16);
                    b.erase(b.begin() + at, b.begin() + std::min(n, at + len));
                }
                break;
            case 7:  // copy a chunk over another place
                if (n > 2) {
                    const int from = Below(n), to = Below(n), len = 1 + Below(64);
                    for (int i = 0; i < len && from + i < n && to + i < n; ++i)
                        b[to + i] = b[from + i];
                }
                break;
            default:  // grow past the record
                b.resize(b.size() + static_cast<size_t>(Below(200)),
                         static_cast<uint8_t>(Below(256)));
                break;
        }
    }

    std::mt19937_64 rng_;
    std::vector<int> starts_;
};

// What an accepted record must satisfy wherever later code uses it as a count or an index.
void ExpectUsable(const AnalysisRec& r) {
    ASSERT_GE(r.WinKind, 0);
    ASSERT_LE(r.WinKind, 3);
    ASSERT_GE(r.LastParPos, 1);
    ASSERT_LE(r.LastParPos, 12);
    for (int i = 0; i <= r.LastParPos; ++i) {
        ASSERT_GE(r.ParId[i], 0);
        ASSERT_LE(r.ParId[i], 370);
    }
    for (int p : {r.CalcParPos, r.XParPos, r.ZParPos}) {
        ASSERT_GE(p, 0);
        ASSERT_LE(p, 12);
    }
    ASSERT_LE(r.NoOfChecks, 5);
    for (int i = 0; i < r.NoOfChecks; ++i) ASSERT_LE(r.CheckId[i], 39);
    for (int i = 0; i < 4; ++i) ASSERT_LE(r.OptGroupId[i], 58);
    ASSERT_LE(r.HeadLineMax, 15);
    ASSERT_LE(r.NoOfDataTables, 7);
    ASSERT_LE(r.NoOfInterim, 5);
    ASSERT_LE(r.DistrGraphCount, 2);
    ASSERT_LE(DIMGNRL::AnalysisTextChars(r), DIMGNRL::kAnalysisMaxTextChars);
}

TEST(AnalysisRecordFuzz, MutatedFilesNeverCrashTheReader) {
    const double seconds = RecordEnvNumber("QUANTOREL_FUZZ_SECONDS", 3.0);
    const auto seed = static_cast<uint64_t>(RecordEnvNumber("QUANTOREL_FUZZ_SEED", 20260101));
    const std::vector<Bytes> corpus = {
        Encode(testsupport::FullAnalysisRec()),
        Encode(testsupport::SmallCalcRec()),
        Encode(AnalysisRec{}),
        Bytes{},
    };
    RecordMutator mutator(seed, DIMGNRL::AnalysisFieldOffsets(testsupport::FullAnalysisRec()));
    std::mt19937_64 pick(seed ^ 0x9E3779B97F4A7C15ull);

    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long iterations = 0, accepted = 0;
    while (std::chrono::steady_clock::now() < end) {
        for (int batch = 0; batch < 64; ++batch, ++iterations) {
            Bytes b = corpus[pick() % corpus.size()];
            mutator.Mutate(b);
            // An exact-size copy, so that any read past the end is caught by the sanitizer.
            const auto input = std::make_unique<uint8_t[]>(b.size());
            std::copy(b.begin(), b.end(), input.get());
            AnalysisRec rec;
            const auto result = DIMGNRL::DecodeAnalysisRecord({input.get(), b.size()}, rec);
            if (!result.ok()) continue;
            ++accepted;
            SCOPED_TRACE("seed " + std::to_string(seed) + ", iteration " +
                         std::to_string(iterations));
            ExpectUsable(rec);
            // Written back and read again, the record is written to the same bytes (compared as
            // bytes: a float field may hold a NaN, which never equals itself).
            Bytes again;
            ASSERT_TRUE(DIMGNRL::EncodeAnalysisRecord(rec, again).ok());
            AnalysisRec reread;
            ASSERT_TRUE(DIMGNRL::DecodeAnalysisRecord(again, reread).ok());
            Bytes third;
            ASSERT_TRUE(DIMGNRL::EncodeAnalysisRecord(reread, third).ok());
            ASSERT_EQ(third, again);
            if (HasFatalFailure()) return;
        }
    }
    RecordProperty("iterations", static_cast<int>(iterations));
    RecordProperty("accepted", static_cast<int>(accepted));
    EXPECT_GT(iterations, 0);
}

}  // namespace
