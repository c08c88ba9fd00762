// The parameter catalogue after start-up: labels, value texts, X ranges, curve values and bounds
// of the identifiers 0 to 370, in the C locale and in a decimal-comma locale.

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "model/DIMGLOB.h"
#include "model/DIMSETPAR.h"
#include "model/SELLIST.h"
#include "model/StartUp.h"
#include "platform/Runtime.h"

namespace {

// The single-precision bounds widened to 64 bits.
constexpr double kTiny = 9.999999747378752E-06;  // 0.00001
// Written out as the widened value because the tests compare for equality. The double 0.99999 is
// slightly larger and would not match.
constexpr double kP = 0.9999899864196777;        // 0.99999
// The bound for a difference of two correlation coefficients: each lies between -1 and 1, so the
// difference can come close to 2 either way.
constexpr double kR = 1.9999899864196777;        // 1.99999

// Texts are given as the C locale writes them, and WithComma turns them into the decimal-comma
// form. The bounds are numbers and hold in both locales.
struct CatalogueRow {
    int id;
    const char* label;
    const char* value;
    const char* xmin;
    const char* xmax;
    const char* xstep;
    double min;
    double max;
};

// Rows copied from the designed catalogue tables; chosen for odd blanks, missing access keys,
// defaults outside their range, unusual bounds and long ranges.
const CatalogueRow kRows[] = {
    {0, "S&ignificance Level", "0.05", "0.001", "0.1", "0.01", kTiny, kP},
    {1, "&Power", "0.8", "0.7", "0.9", "0.02", kTiny, kP},
    {4, "Sample Size &1", "30", "10", "50", "2", 3, 99999},
    {13, "&Loss Rate 1", "0", "0.3", "0.7", "0.02", 0, 99999},
    {25, "Mult. &Corr. of X1 with X2 to Xp", "0", "0", "0.5", "0.01", 0, kP},
    {27, "&Shape (Std. Dev. on elog Scale)", "0.3", "0.2", "0.5", "0.02", kTiny, 99999},
    {33, "Acc&rual Rate", "0", "-2", "2", "0.5", -99, 99},
    {39, "Sample Size &1", "30", "10", "50", "2", 4, 99999},
    {40, "H1:Pr&oportion  -  H0:Proportion", "0.3", "0.2", "0.4", "0.05", -kP, kP},
    {64, "H&0: Hazard Rate 2 - Hazard Rate 1", "-0.3", "-0.2", "0.2", "0.05", -99999, 99999},
    {112, "H1: &Std.Dev. -  H0: Std.Dev.", "0", "-0.3", "0.3", "0.1", -99999, 99999},
    {146, "&Scale", "2", "0.5", "1.5", "0.1", kTiny, 99999},
    {187, "H1: &Corr.Coeff. - H0: Corr.Coeff.", "0.3", "0.2", "0.4", "0.05", -kR, kR},
    {193, "H1:  C&orr.Coeff.2 / Corr.Coeff.1", "1.3", "1.1", "1.5", "0.05", -99999, 99999},
    {202, "&Sum of Average Proportions^3", "0.3", "0.2", "0.4", "0.01", kTiny, kP},
    {245, "Number of Latin S&quares", "4", "2", "10", "1", 2, 999},
    {249, "&Greenhouse-Geisser Epsilon", "0.5", "0.4", "0.6", "0.02", kTiny, 1},
    {252, "Epsilon &Bias Factor g1", "-1", "-10", "10", "1", -100, 100},
    {264, "H1: H&azard Ratio", "0.5", "0.3", "0.7", "0.02", kTiny, 100},
    {273, "H1:&Cronb's alpha-H0:Cronb's alpha", "0.3", "0.2", "0.4", "0.05", -kP, kP},
    {290, "H1: &Median^c1*....*Median^ck", "1.2", "1.1", "1.3", "0.05", kTiny, 99999},
    {291, "H0: &Kappa", "0.3", "0.2", "0.4", "0.02", -99999, kP},
    {294, "H1: Kappa / H0: Kappa", "1.2", "1.1", "1.3", "0.05", kTiny, 99999},
    {329, "&Shape", "0.3", "0.2", "1", "0.02", 0, 99},
    {346, "&No of Contrasts", "3", "2", "5", "1", 1, 9},
    {348, "Proportion Drop-Outs", "0.3", "0.2", "0.4", "0.02", 0, kP},
    {349, "", "0", "0", "0", "0", 0, 0},
    {367, "&Overdispersion Adjustment", "1", "1", "10", "0.1", 1, 99999},
    {370, "H&0: Median 2 - Median 1", "0", "-0.3", "0.3", "0.05", -99999, 99999},
};

// Switches LC_NUMERIC for the life of the object and rebuilds the catalogue in it.
class NumericLocale {
  public:
    explicit NumericLocale(const char* name) {
        // A null name asks for the current locale without changing it. The answer is copied
        // because a later call of setlocale may overwrite the buffer it points to.
        previous_ = std::setlocale(LC_NUMERIC, nullptr);
        // A locale that is not installed gives a null pointer and leaves the current one in force,
        // so ok() must be checked before anything relies on the switch.
        ok_ = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    // The order matters: the locale goes back first and the catalogue is rebuilt afterwards. The
    // other way round, later tests would find texts such as "0,05" under a decimal-point locale.
    ~NumericLocale() {
        std::setlocale(LC_NUMERIC, previous_.c_str());
        ResetDimGlob();
    }
    bool ok() const { return ok_; }

  private:
    std::string previous_;
    bool ok_ = false;
};

// Tries the usual spellings of the name, as systems differ in which one they know. Each trial puts
// the old locale back, so the search has no lasting effect. The result points to a string literal
// and stays valid after the return, and a null pointer tells the caller to skip its test.
const char* DecimalCommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
        const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
        const bool ok = std::setlocale(LC_NUMERIC, name) != nullptr;
        std::setlocale(LC_NUMERIC, previous.c_str());
        if (ok) return name;
    }
    return nullptr;
}

// Takes a copy, so the table rows stay as they are. "-0.3" becomes "-0,3", and a text without a
// point such as "500" comes back unchanged.
std::string WithComma(std::string s) {
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

class Catalogue : public ::testing::Test {
  protected:
    void SetUp() override {
        // The locale must be set before the reset, because the reset writes the catalogue texts
        // with the decimal separator then in force.
        std::setlocale(LC_NUMERIC, "C");
        ResetDimGlob();
    }
};

TEST_F(Catalogue, RepresentativeRowsAsDesigned) {
    for (const CatalogueRow& r : kRows) {
        SCOPED_TRACE("identifier " + std::to_string(r.id));
        EXPECT_EQ(DIMGLOB.ParLabel[r.id], r.label);
        EXPECT_EQ(DIMGLOB.ParValueText[r.id], r.value);
        EXPECT_EQ(DIMGLOB.ParXmin[r.id], r.xmin);
        EXPECT_EQ(DIMGLOB.ParXmax[r.id], r.xmax);
        EXPECT_EQ(DIMGLOB.ParXstep[r.id], r.xstep);
        // The proposed Z values are the lower end of the X range, the default and the upper end,
        // joined by blanks. They are not sorted: identifier 13 gives "0.3 0 0.7".
        EXPECT_EQ(DIMGLOB.ParZValues[r.id], std::string(r.xmin) + " " + r.value + " " + r.xmax);
        // Exact equality is intended here, since both sides are single-precision constants widened
        // to 64 bits.
        EXPECT_EQ(DIMGLOB.ParMin[r.id], r.min);
        EXPECT_EQ(DIMGLOB.ParMax[r.id], r.max);
    }
}

TEST_F(Catalogue, SignificanceLevelExactBounds) {
    // The bounds are the single-precision constants 0.00001 and 0.99999, widened.
    EXPECT_EQ(DIMGLOB.ParMin[0], 9.999999747378752E-06);
    EXPECT_EQ(DIMGLOB.ParMax[0], 0.9999899864196777);
    // Widening does not bring back the decimal value. Both stored bounds lie just below the
    // numbers they are written as, so an entry of exactly 0.99999 is already above the maximum.
    EXPECT_LT(DIMGLOB.ParMax[0], 0.99999);
    EXPECT_LT(DIMGLOB.ParMin[0], 0.00001);
    EXPECT_EQ(DIMGLOB.ParZValues[0], "0.001 0.05 0.1");
    EXPECT_EQ(DIMGLOB.ParZValues[349], "0 0 0");
    EXPECT_EQ(DIMGLOB.ParZValues[27], "0.2 0.3 0.5");
    EXPECT_EQ(DIMGLOB.ParZValues[13], "0.3 0 0.7");
}

TEST_F(Catalogue, SameAsEntriesEqualTheirBase) {
    // The nine pairs are spelled out by hand, so an entry is caught even if its descriptor names
    // the wrong base. The loop further down takes its pairs from the descriptor table instead.
    const std::pair<int, int> same[] = {{97, 29},  {98, 30}, {116, 29}, {117, 30}, {129, 29},
                                        {130, 30}, {135, 6}, {136, 7},  {269, 247}};
    for (auto [id, base] : same) {
        SCOPED_TRACE(std::to_string(id) + " equals " + std::to_string(base));
        EXPECT_EQ(DIMGLOB.ParLabel[id], DIMGLOB.ParLabel[base]);
        EXPECT_EQ(DIMGLOB.ParValueText[id], DIMGLOB.ParValueText[base]);
        EXPECT_EQ(DIMGLOB.ParXmin[id], DIMGLOB.ParXmin[base]);
        EXPECT_EQ(DIMGLOB.ParXmax[id], DIMGLOB.ParXmax[base]);
        EXPECT_EQ(DIMGLOB.ParXstep[id], DIMGLOB.ParXstep[base]);
        EXPECT_EQ(DIMGLOB.ParZValues[id], DIMGLOB.ParZValues[base]);
        EXPECT_EQ(DIMGLOB.ParMin[id], DIMGLOB.ParMin[base]);
        EXPECT_EQ(DIMGLOB.ParMax[id], DIMGLOB.ParMax[base]);
    }
    // Every descriptor row marked "same as" agrees with its base row.
    for (const auto& d : DIMSETPAR::Descriptors()) {
        // Rows of the other kinds may differ from their base or have none, and a base of -1 would
        // not be a valid index.
        if (d.Kind != DIMSETPAR::DescriptorKind::SameAs) continue;
        SCOPED_TRACE(d.Id);
        EXPECT_EQ(DIMGLOB.ParLabel[d.Id], DIMGLOB.ParLabel[d.Base]);
        EXPECT_EQ(DIMGLOB.ParZValues[d.Id], DIMGLOB.ParZValues[d.Base]);
        EXPECT_EQ(DIMGLOB.ParMin[d.Id], DIMGLOB.ParMin[d.Base]);
        EXPECT_EQ(DIMGLOB.ParMax[d.Id], DIMGLOB.ParMax[d.Base]);
    }
}

TEST_F(Catalogue, DescriptorTableShape) {
    const auto rows = DIMSETPAR::Descriptors();
    // Identifiers 0 to 370 make 371 rows. The test stops here if the count differs, since row 349
    // is read by its index below.
    ASSERT_EQ(rows.size(), 371u);
    std::map<DIMSETPAR::DescriptorKind, int> kinds;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // The position of a row equals its identifier, which lets code reach a descriptor by
        // indexing with the identifier.
        EXPECT_EQ(rows[i].Id, static_cast<int>(i));
        ++kinds[rows[i].Kind];
        // Rows of these two kinds build on another row, so they need a base within 0 to 370 that
        // is not the row itself. The others carry -1.
        const bool derived = rows[i].Kind == DIMSETPAR::DescriptorKind::From ||
                             rows[i].Kind == DIMSETPAR::DescriptorKind::SameAs;
        if (derived) {
            EXPECT_GE(rows[i].Base, 0);
            EXPECT_LE(rows[i].Base, 370);
            EXPECT_NE(rows[i].Base, static_cast<int>(i));
        } else {
            EXPECT_EQ(rows[i].Base, -1);
        }
    }
    // 62 own rows, 9 copies and 1 empty row account for 72 of the 371, which leaves 299 rows of
    // other kinds, From among them.
    EXPECT_EQ(kinds[DIMSETPAR::DescriptorKind::Own], 62);
    EXPECT_EQ(kinds[DIMSETPAR::DescriptorKind::SameAs], 9);
    EXPECT_EQ(kinds[DIMSETPAR::DescriptorKind::None], 1);
    EXPECT_EQ(rows[349].Kind, DIMSETPAR::DescriptorKind::None);
}

TEST_F(Catalogue, EveryEntryIsWellFormed) {
    // Counts how often each pair of bounds occurs. The keys are compared exactly, so 0.99999 as a
    // plain double would open a separate entry.
    std::map<std::pair<double, double>, int> pairs;
    for (int id = 0; id <= kMaxParId; ++id) {
        SCOPED_TRACE(id);
        const std::string& label = DIMGLOB.ParLabel[id];
        // An ampersand marks the access key, and a label has one at most. The labels of 294 and
        // 348 go without, and 349 has no label at all.
        const auto amps = std::count(label.begin(), label.end(), '&');
        EXPECT_EQ(amps, (id == 294 || id == 348 || id == 349) ? 0 : 1);
        EXPECT_EQ(label.empty(), id == 349);
        EXPECT_EQ(DIMGLOB.ParZValues[id],
                  DIMGLOB.ParXmin[id] + " " + DIMGLOB.ParValueText[id] + " " + DIMGLOB.ParXmax[id]);
        for (const std::string* t : {&DIMGLOB.ParValueText[id], &DIMGLOB.ParXmin[id],
                                     &DIMGLOB.ParXmax[id], &DIMGLOB.ParXstep[id]}) {
            // Normalising a stored text again must not change it, so the catalogue holds texts
            // already in their final form.
            EXPECT_EQ(*t, SELLIST::NormalisedValueText(*t)) << "not normalised: " << *t;
            // A blank inside a text would split it into two values in ParZValues, which uses
            // blanks as separators.
            EXPECT_EQ(t->find_first_of("eE "), std::string::npos) << *t;
        }
        // Equality is allowed for the empty entry 349, whose bounds are both 0.
        EXPECT_LE(DIMGLOB.ParMin[id], DIMGLOB.ParMax[id]);
        // A Table or Graph takes at most 100 steps: the range it proposes is one it accepts.
        if (const double step = std::stod(DIMGLOB.ParXstep[id]); step != 0) {
            // For identifier 4 this is (50 - 10) / 2 = 20 steps. Entry 349 has a step of 0 and is
            // left out, which avoids a division by zero.
            EXPECT_LT((std::stod(DIMGLOB.ParXmax[id]) - std::stod(DIMGLOB.ParXmin[id])) / step,
                      100);
        }
        ++pairs[{DIMGLOB.ParMin[id], DIMGLOB.ParMax[id]}];
    }
    // The most frequent pairs of bounds.
    EXPECT_EQ((pairs[{kTiny, 99999}]), 125);
    // A pair that never occurred would be read as 0 and fail. The ten counts add up to 335, so 36
    // entries have rarer bounds.
    EXPECT_EQ((pairs[{-99999, 99999}]), 67);
    EXPECT_EQ((pairs[{kTiny, kP}]), 47);
    EXPECT_EQ((pairs[{-kP, kP}]), 27);
    EXPECT_EQ((pairs[{0, kP}]), 17);
    EXPECT_EQ((pairs[{2, 10}]), 12);
    EXPECT_EQ((pairs[{3, 99999}]), 11);
    EXPECT_EQ((pairs[{0, 99999}]), 11);
    EXPECT_EQ((pairs[{2, 99999}]), 10);
    EXPECT_EQ((pairs[{kTiny, 9999}]), 8);
}

TEST_F(Catalogue, DefaultsOutsideTheirRange) {
    // Exactly these identifiers have a default outside their own X range.
    const std::set<int> expected = {13,  45,  46,  64,  67,  84,  118, 119,
                                    120, 121, 146, 268, 287, 289, 300, 313};
    // The identifiers are collected and compared as a whole, so a missing one fails as well as an
    // extra one.
    std::set<int> found;
    for (int id = 0; id <= kMaxParId; ++id) {
        const double v = std::stod(DIMGLOB.ParValueText[id]);
        // The ends belong to the range: 367 has default 1 and range 1 to 10 and is inside.
        // Identifier 13 has default 0 below 0.3, and 146 has 2 above 1.5.
        if (v < std::stod(DIMGLOB.ParXmin[id]) || v > std::stod(DIMGLOB.ParXmax[id]))
            found.insert(id);
    }
    EXPECT_EQ(found, expected);
}

TEST(NormalisedValueText, DecimalPointLocale) {
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(StartUp::LocaleDecimalSeparator(), '.');
    // The platform keeps its own decimal separator beside the C locale, so both are set and an
    // earlier test cannot influence the texts.
    platform::SetUserDecimalSeparator('.');
    // Missing zeros before the point are added, zeros at the end are dropped, and leading blanks
    // are skipped. An empty text and one that is no number both give "0".
    const std::pair<const char*, const char*> cases[] = {
        {"0.30", "0.3"},
        {".35", "0.35"},
        {"1.0", "1"},
        {"-0.30", "-0.3"},
        {"500", "500"},
        {"", "0"},
        {"  .5", "0.5"},
        {"-.25", "-0.25"},
        {"0.001", "0.001"},
        {"0.00001", "1E-05"} /* general form */,
        {"700", "700"},
        {"abc", "0"},
        {"0.1234567890123456", "0.123456789012346"},  // 15 significant digits
    };
    for (auto [in, out] : cases) EXPECT_EQ(SELLIST::NormalisedValueText(in), out) << in;
}

TEST(NormalisedValueText, DecimalCommaLocale) {
    const char* name = DecimalCommaLocale();
    if (name == nullptr)
        GTEST_SKIP() << "decimal-comma case skipped: locale de_DE.UTF-8 is not installed "
                        "(tools/deps.sh generates it)";
    // Created after the skip, when a usable name is known. From here on its destructor restores
    // the locale, even if an assertion ends the test early.
    NumericLocale de(name);
    ASSERT_TRUE(de.ok());
    EXPECT_EQ(StartUp::LocaleDecimalSeparator(), ',');
    // The platform is told the separator that the C locale reports, so the two agree before any
    // text is written.
    platform::SetUserDecimalSeparator(StartUp::LocaleDecimalSeparator());
    // The input has a decimal point in either locale, and only the output follows the separator.
    EXPECT_EQ(SELLIST::NormalisedValueText("0.30"), "0,3");
    EXPECT_EQ(SELLIST::NormalisedValueText("-1.25"), "-1,25");
    EXPECT_EQ(SELLIST::NormalisedValueText("1234.5"), "1234,5");  // no thousands separator
    EXPECT_EQ(SELLIST::NormalisedValueText("500"), "500");
}

TEST(CatalogueLocale, DecimalCommaTexts) {
    const char* name = DecimalCommaLocale();
    if (name == nullptr)
        GTEST_SKIP() << "decimal-comma case skipped: locale de_DE.UTF-8 is not installed "
                        "(tools/deps.sh generates it)";
    NumericLocale de(name);
    ASSERT_TRUE(de.ok());
    // Switching the locale does not touch texts already built, so the catalogue has to be filled
    // again before it is read.
    ResetDimGlob();
    EXPECT_EQ(DIMGLOB.ParLabel[0], "S&ignificance Level");
    EXPECT_EQ(DIMGLOB.ParValueText[0], "0,05");
    EXPECT_EQ(DIMGLOB.ParXmin[0], "0,001");
    EXPECT_EQ(DIMGLOB.ParXmax[0], "0,1");
    EXPECT_EQ(DIMGLOB.ParXstep[0], "0,01");
    // Blanks part the values, so the decimal commas inside them cause no confusion.
    EXPECT_EQ(DIMGLOB.ParZValues[0], "0,001 0,05 0,1");
    // The bounds are stored as numbers and stay the same in any locale.
    EXPECT_EQ(DIMGLOB.ParMin[0], kTiny);
    EXPECT_EQ(DIMGLOB.ParMax[0], kP);
    // Every representative row reads the same with the decimal comma.
    for (const CatalogueRow& r : kRows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(DIMGLOB.ParValueText[r.id], WithComma(r.value));
        EXPECT_EQ(DIMGLOB.ParXmin[r.id], WithComma(r.xmin));
        EXPECT_EQ(DIMGLOB.ParXmax[r.id], WithComma(r.xmax));
        EXPECT_EQ(DIMGLOB.ParXstep[r.id], WithComma(r.xstep));
    }
}

}  // namespace
