// Analyses saved by the program, mutated one field or one byte at a time, opened with File > Open
// Analysis and computed as a user computes them: the open row solved, the Table or Graph panel
// confirmed, a simulation of 100 studies run. Whatever the file holds, the program stands: no
// crash, no read outside its memory (this test also runs against the build under
// AddressSanitizer and UndefinedBehaviorSanitizer), no programming fault reported; a file it
// refuses opens no window.
//
// The mutations are seeded, so a failure repeats: the seed and the file are printed with it.
// QUANTOREL_FUZZ_SECONDS sets the time budget (default 3), QUANTOREL_FUZZ_SEED the seed.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Record.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "support/AnalysisFiles.h"

namespace {

double EnvNumber(const char* name, double fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtod(v, nullptr) : fallback;
}

// The analyses of the corpus: menu code and window kind (a code of -1 is the Distribution
// Parameters problem of the normal distribution, an interval of the mean with the standard
// deviation unknown). Most take values from data tables.
struct Source {
    int code, kind;
};
constexpr Source kSources[] = {
    {110, menuwalk::kCalculation},  // goodness of fit of a 1 x C table
    {261, menuwalk::kCalculation},  // goodness of fit over intervals, shift model
    {21, menuwalk::kTable},         // repeated measures, one within and one between factor
    {312, menuwalk::kMonteCarlo},   // Jonckheere-Terpstra, group means
    {600, menuwalk::kCalculation},  // group-sequential design of means
    {620, menuwalk::kCalculation},  // group-sequential design of proportions
    {702, menuwalk::kMonteCarlo},   // multiple comparisons with a control
    {394, menuwalk::kCalculation},  // life table, piecewise exponential
    {424, menuwalk::kMonteCarlo},   // stratified log-rank test
    {120, menuwalk::kTable},        // Mantel-Haenszel strata
    {300, menuwalk::kMonteCarlo},   // Wilcoxon-Mann-Whitney, shift model
    {0, menuwalk::kGraph},          // t test
    {-1, menuwalk::kTable},         // normal mean, confidence interval
    // Simulations whose rows are derived again from their grids as their files open.
    {261, menuwalk::kMonteCarlo},  // goodness of fit over intervals
    {260, menuwalk::kMonteCarlo},  // goodness of fit of a discrete distribution
    {10, menuwalk::kMonteCarlo},   // one-way ANOVA, group means
    {50, menuwalk::kMonteCarlo},   // ANCOVA
    {90, menuwalk::kMonteCarlo},   // Stuart-Maxwell
    {120, menuwalk::kMonteCarlo},  // Mantel-Haenszel strata
    {130, menuwalk::kMonteCarlo},  // Cochran-Armitage trend
    {301, menuwalk::kMonteCarlo},  // Wilcoxon-Mann-Whitney, ordered categories
    {394, menuwalk::kMonteCarlo},  // life table, piecewise exponential
    {263, menuwalk::kMonteCarlo},  // Kolmogorov-Smirnov goodness of fit
};

// Values that sit on the edges of what fields hold.
constexpr int kEdges[] = {0,   1,   2,   3,   4,   5,   6,  7,  8,     9,      10,  11,  12,
                          13,  15,  16,  25,  39,  40,  58, 59, 107,   124,    135, 138, 145,
                          322, 370, 371, 377, 405, 406, -1, -2, 32767, -32768, 99};
// Counts on both sides of the ten rows and columns a grid holds among them.
const char* const kTexts[] = {"",       "-",   "0",     "-1",         "1E400",     "-1E400",
                              "NaN",    "abc", "99999", "-99999",     "1e-300",    "0,5",
                              "1.0E-9", "3",   "1000",  "2147483648", "0.0000001", "10",
                              "11",     "12",  "13",    "50",         "1e9",       "2.5"};
constexpr float kFloats[] = {std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             0.0f,
                             -1.0f,
                             1e30f,
                             1e-30f,
                             99999.0f,
                             0.5f};

class Mutator {
  public:
    explicit Mutator(uint64_t seed) : rng_(seed) {}
    int Below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // One field of the record changed.
    void MutateField(AnalysisRec& r) {
        const int16_t edge = static_cast<int16_t>(kEdges[Below(std::size(kEdges))]);
        const std::string text = kTexts[Below(std::size(kTexts))];
        const float f = kFloats[Below(std::size(kFloats))];
        int16_t* const scalars[] = {
            &r.WinKind,    &r.TestNo,          &r.DistrParNo,   &r.NoOfSamples,   &r.NoOfTails,
            &r.ParVariant, &r.ProcedureKind,   &r.NoOfInterim,  &r.NoOfOptGroups, &r.NoOfChecks,
            &r.CalcParPos, &r.XParPos,         &r.ZParPos,      &r.XParId,        &r.ZParId,
            &r.LastParPos, &r.HeadLineMax,     &r.TableColumns, &r.TableDecimals, &r.NoOfDataTables,
            &r.ShiftDistr, &r.DistrGraphCount, &r.DataTestNo,
        };
        bool* const flags[] = {&r.IsTestAnalysis, &r.RejectLeftTail, &r.TableDerived,
                               &r.IsGroupSeq,     &r.IsMultComp,     &r.ShiftModelSet};
        std::string* const texts[] = {&r.XminText,
                                      &r.XmaxText,
                                      &r.XstepText,
                                      &r.ZValuesText,
                                      &r.MaxNoOfSimText,
                                      &r.SeedText,
                                      &r.ParText[Below(13)],
                                      &r.Size1Text[Below(6)],
                                      &r.Size2Text[Below(6)],
                                      &r.RejectH0Text[Below(6)],
                                      &r.AcceptH0Text[Below(6)],
                                      &r.DataText[Below(11)][Below(12)]};
        const int slot = Below(8);
        int16_t* const elements[] = {
            &r.ParId[Below(13)],  &r.OptGroupId[Below(5)],  &r.OptGroupValue[Below(59)],
            &r.CheckId[Below(5)], &r.CheckValue[Below(40)], &r.GridInt1[slot],
            &r.GridInt2[slot],    &r.GridInt3[slot],        &r.DistrGraphCode[Below(2)]};
        std::array<std::array<float, 11>, 11>* const mats[] = {
            &r.DataMat1, &r.DataMat3, &r.DataMat4, &r.DataMat5,
            &r.DataMat6, &r.DataMat7, &r.DataMat8, &r.DataMat9};
        switch (Below(7)) {
            case 0:
                *scalars[Below(std::size(scalars))] = edge;
                break;
            case 1: {
                bool& b = *flags[Below(std::size(flags))];
                b = !b;
                break;
            }
            case 2:
                *texts[Below(std::size(texts))] = text;
                break;
            case 3:
                *elements[Below(std::size(elements))] = edge;
                break;
            case 4:
                if (Below(4) == 0)
                    (Below(2) ? r.DistrGraphPar1 : r.DistrGraphPar2)[Below(2)] = f;
                else if (Below(5) == 0)
                    r.DataMat2[1][1 + Below(10)] = f;
                else
                    (*mats[Below(std::size(mats))])[1 + Below(10)][1 + Below(10)] = f;
                break;
            case 5:  // a row of another parameter
                r.ParId[Below(r.LastParPos + 1)] = static_cast<int16_t>(Below(371));
                break;
            default: {  // a row's value a count a grid may not hold (the rows that size grids)
                static constexpr const char* kCounts[] = {"1", "2", "10", "11", "12", "50", "1000"};
                r.ParText[Below(r.LastParPos + 1)] = kCounts[Below(std::size(kCounts))];
                break;
            }
        }
    }

    // One byte of the meaningful part of the file changed.
    void MutateByte(std::vector<uint8_t>& bytes, int meaningful) {
        if (meaningful <= 0) return;
        bytes[static_cast<size_t>(Below(meaningful))] = static_cast<uint8_t>(Below(256));
    }

  private:
    std::mt19937_64 rng_;
};

class OpenedAnalysisFuzz : public AnalysisFileTest {
  protected:
    const menuwalk::Item* ItemOf(int code) {
        for (const menuwalk::Item& item : Items())
            if (code >= 0 ? item.code == code
                          : item.code < 0 && item.index == 0 && item.variant == 1 &&
                                item.procedure == 2 && item.samples == 1)
                return &item;
        return nullptr;
    }
};

TEST_F(OpenedAnalysisFuzz, MutatedAnalysesAreRefusedOrOpenAndCompute) {
    const double seconds = EnvNumber("QUANTOREL_FUZZ_SECONDS", 3.0);
    const auto seed = static_cast<uint64_t>(EnvNumber("QUANTOREL_FUZZ_SEED", 20261215));

    struct Saved {
        AnalysisRec rec;
        std::string path;
    };
    std::vector<Saved> corpus;
    for (const Source& s : kSources) {
        const menuwalk::Item* item = ItemOf(s.code);
        ASSERT_NE(item, nullptr) << s.code;
        ASSERT_TRUE(Open(*item, s.kind).computed) << item->path;
        corpus.push_back(
            {Decoded(SaveBytes("corpus.dim")), item->path + ", " + menuwalk::KindName(s.kind)});
    }

    Mutator mutator(seed);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long files = 0, opened = 0;
    while (std::chrono::steady_clock::now() < end) {
        const Saved& source = corpus[static_cast<size_t>(mutator.Below(corpus.size()))];
        AnalysisRec rec = source.rec;
        std::vector<uint8_t> bytes;
        if (mutator.Below(4) == 0) {
            ASSERT_TRUE(DIMGNRL::EncodeAnalysisRecord(rec, bytes).ok());
            mutator.MutateByte(bytes, DIMGNRL::AnalysisFieldOffsets(rec).back());
        } else {
            mutator.MutateField(rec);
            if (!DIMGNRL::EncodeAnalysisRecord(rec, bytes).ok()) continue;
        }
        const std::string where = "seed " + std::to_string(seed) + ", file " +
                                  std::to_string(files) + " from " + source.path;
        SCOPED_TRACE(where);
        ++files;
        Restart();
        const std::string path = Path("mutated.dim");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        const int faults = platform::FaultCount();
        boxes.Clear();
        OpenFile("mutated.dim");
        const bool accepted = DIMGLOB.CurWin >= 1;
        if (!accepted) {
            EXPECT_EQ(boxes.Count(), 1u) << "a refused file says why";
        } else {
            ++opened;
            const int kind = DIMGLOB.WinAnalysis[DIMGLOB.CurWin].WinKind;
            if (kind == menuwalk::kMonteCarlo)
                TypeBox(platform::Instance<frmShowIntPar>().txtMaxNoOfSim, "100");
            Recompute(kind);
        }
        EXPECT_EQ(platform::FaultCount(), faults) << "a programming fault";
        if (HasFailure()) return;
    }
    RecordProperty("files", static_cast<int>(files));
    RecordProperty("opened", static_cast<int>(opened));
    EXPECT_GT(opened, 0);
}

}  // namespace
