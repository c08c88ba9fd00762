/*
 * Checks how an AnalysisRec is turned into a 6350-byte file record and back, and how its texts
 * cross between UTF-8 and Windows-1252. Most tests encode a record built in memory, then inspect
 * bytes at known positions or decode them again. Texts are stored with their length in front and
 * without padding, so the position of a field depends on the texts before it. Offsets must
 * therefore come from AnalysisFieldOffsets for the same record that was encoded. The refusal test
 * relies on this: it patches single fields of a good record and expects a particular status from
 * the decoder.
 */
#include "dispatch/DIMGNRL_Record.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/AnalysisRecFixtures.h"

namespace {

using DIMGNRL::AnalysisFieldOffsets;
using DIMGNRL::DecodeAnalysisRecord;
using DIMGNRL::EncodeAnalysisRecord;
using DIMGNRL::RecordStatus;

// Uses EXPECT_TRUE because a gtest ASSERT macro needs a function returning void. A failed encoding
// therefore marks the test as failed but still returns to the caller, which goes on with whatever
// bytes it got.
std::vector<uint8_t> Encode(const AnalysisRec& r) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(EncodeAnalysisRecord(r, bytes).ok());
    return bytes;
}

// Writes a 16-bit integer low byte first: 6000 is 0x1770 and becomes 70 17, and -1 becomes FF FF.
// There is no bounds check, so both at and at + 1 must lie inside b.
void Put16(std::vector<uint8_t>& b, int at, int value) {
    b[at] = static_cast<uint8_t>(value & 0xFF);
    b[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// Shifts the bit pattern out low byte first, so the result does not depend on the byte order of
// the machine: 1.5 is 0x3FC00000 and becomes 00 00 C0 3F. Infinities and NaN pass through the same
// way.
void PutFloat(std::vector<uint8_t>& b, int at, float value) {
    const auto u = std::bit_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(u >> (8 * i));
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();

// Pins the first 21 bytes: two 16-bit integers, the caption's length 13 as 0D 00, its 13
// characters with no terminator, and the true flag as FF FF at offset 19.
TEST(AnalysisRecord, FirstCalculationWindowStartsWithKindIndexAndCaption) {
    AnalysisRec r;
    r.WinKind = 0;
    r.FormIndex = 1;
    r.WinCaption = "Calculation 1";
    r.IsTestAnalysis = true;
    const auto bytes = Encode(r);
    const std::vector<uint8_t> expected = {0x00, 0x00, 0x01, 0x00, 0x0D, 0x00, 'C',
                                           'a',  'l',  'c',  'u',  'l',  'a',  't',
                                           'i',  'o',  'n',  ' ',  '1',  0xFF, 0xFF};
    ASSERT_EQ(bytes.size(), 6350u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + expected.size()), expected);
}

// The 4850 bytes include a two-byte length for each text even when it is empty. The other 1500
// bytes are room for characters, and what the texts do not use must be zero.
TEST(AnalysisRecord, EmptyTextsGive4850MeaningfulBytesInA6350ByteRecord) {
    const AnalysisRec empty;
    const auto offsets = AnalysisFieldOffsets(empty);
    EXPECT_EQ(offsets.back(), 4850);
    const auto bytes = Encode(empty);
    ASSERT_EQ(bytes.size(), 6350u);
    for (size_t i = 4850; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0) << i;
}

TEST(AnalysisRecord, FieldOffsetsWithEmptyTextsMatchTheLayoutTable) {
    // Position of fields 1 to 83 when every earlier text is empty (the record layout's table).
    const int table[] = {
        0,    2,    4,    6,    8,    10,   12,   14,   16,   18,   20,   22,   24,   26,
        28,   30,   32,   42,   160,  162,  172,  252,  254,  256,  258,  260,  262,  264,
        266,  268,  270,  272,  298,  324,  326,  358,  366,  374,  376,  378,  380,  382,
        384,  386,  388,  390,  406,  422,  438,  454,  470,  486,  488,  972,  1060, 1544,
        2028, 2512, 2996, 3480, 3964, 4448, 4712, 4724, 4736, 4748, 4760, 4762, 4764, 4780,
        4796, 4812, 4814, 4816, 4818, 4820, 4822, 4824, 4828, 4836, 4844, 4846, 4848,
    };
    // The loop below reads table[f - 1] for f up to 83, so a missing or extra entry has to stop
    // the build.
    static_assert(std::size(table) == 83);
    const auto offsets = AnalysisFieldOffsets(AnalysisRec{});
    // Offsets are indexed by field number, hence 85 entries for 83 fields: slot 0 is not compared
    // here, and slot 84 is the position just after the last field.
    ASSERT_EQ(offsets.size(), 85u);
    for (int f = 1; f <= 83; ++f) EXPECT_EQ(offsets[f], table[f - 1]) << "field " << f;
}

// The shifts add up along the record: field 36 moves by 13 + 3 = 16 and field 63 by one more. Only
// fields after a text move; the text's own field keeps its start.
TEST(AnalysisRecord, EachTextCharacterMovesLaterFieldsByOneByte) {
    AnalysisRec r;
    r.WinCaption = "Calculation 1";       // 13 characters before field 4
    r.HeadLine[15] = "abc";               // 3 more before field 36
    r.DataText[10][11] = "\xE2\x82\xAC";  // "€" is one byte in the file, before field 63
    const auto offsets = AnalysisFieldOffsets(r);
    EXPECT_EQ(offsets[4], 6 + 13);
    EXPECT_EQ(offsets[36], 358 + 16);
    EXPECT_EQ(offsets[63], 4712 + 17);
    EXPECT_EQ(offsets[84], 4850 + 17);
}

// The first index runs fastest. DataMat1 has 11 rows, so element [2][3] is Single 35 and lies 4 *
// 35 = 140 bytes into its block. DataMat2 has 2 rows, so [1][10] is Single 1 + 2 * 10 = 21, at
// byte 84. The fixed block starts 488, 972 and 4448 hold only because the texts before them are
// empty.
TEST(AnalysisRecord, MatricesAreStoredColumnByColumn) {
    AnalysisRec r;
    r.DataMat1[2][3] = 1.5f;    // Single number 2 + 11 * 3 = 35 of its block
    r.DataMat2[1][10] = -2.0f;  // the last Single of its block
    r.DataText[1][2] = "q";     // text number 1 + 11 * 2 = 23 of its block
    const auto bytes = Encode(r);
    auto single = [&](int at) {
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
        return std::bit_cast<float>(u);
    };
    EXPECT_EQ(single(488 + 140), 1.5f);
    EXPECT_EQ(single(972 + 84), -2.0f);
    // The 23 texts before this one are empty and take two length bytes each, so its length is at 2
    // * 23 and its character two bytes later.
    EXPECT_EQ(bytes[4448 + 2 * 23], 1);
    EXPECT_EQ(bytes[4448 + 2 * 23 + 2], 'q');
}

TEST(AnalysisRecord, TextsHoldAtMost1500CharactersInAll) {
    AnalysisRec r;
    r.AnalysisTitle = std::string(1000, 'a');
    r.GridText = std::string(500, 'b');
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodeAnalysisRecord(r, bytes).ok());
    EXPECT_EQ(bytes.size(), 6350u);
    EXPECT_EQ(AnalysisFieldOffsets(r).back(), 6350);  // the fields fill the record exactly

    // One character more makes 1501. The buffer still holds the 6350 bytes of the successful call,
    // so finding it empty afterwards shows that a refused encoding clears it.
    r.SeedText = "1";
    const auto result = EncodeAnalysisRecord(r, bytes);
    EXPECT_EQ(result.status, RecordStatus::TextsTooLong);
    EXPECT_EQ(result.detail, "1501");
    EXPECT_TRUE(bytes.empty());
}

TEST(AnalysisRecord, WriteThenReadGivesBackEveryField) {
    for (const AnalysisRec& r : {testsupport::FullAnalysisRec(), testsupport::SmallCalcRec()}) {
        const auto bytes = Encode(r);
        AnalysisRec back;
        const auto result = DecodeAnalysisRecord(bytes, back);
        ASSERT_TRUE(result.ok()) << result.detail;
        EXPECT_EQ(back, r);
        // Encoding the decoded record again must give identical bytes, which also compares the
        // stored form and the unused tail, not just the fields in memory.
        EXPECT_EQ(Encode(back), bytes);
    }
}

// A flag takes 16 bits, and true is -1, so both of its bytes are FF; a writer storing 1 would fail
// here.
TEST(AnalysisRecord, FlagsAreMinusOneOrZeroInTheFile) {
    AnalysisRec r = testsupport::SmallCalcRec();
    r.RejectLeftTail = true;
    const auto bytes = Encode(r);
    const auto at = AnalysisFieldOffsets(r);
    EXPECT_EQ(bytes[at[12]], 0xFF);
    EXPECT_EQ(bytes[at[12] + 1], 0xFF);
    EXPECT_EQ(bytes[at[44]], 0);  // TableDerived false
}

// Each case damages a fresh copy of one good record. The statuses differ by cause: OutOfRange for
// a value outside its limits, NoAnalysis for a last parameter row of 0, Overlong for a text length
// that runs past the record, and Short for bytes that end too early. Offsets into matrices follow
// the column order, so row 5, column 8 of an 11-row table is Single 5 + 11 * 8 = 93.
TEST(AnalysisRecord, ReadingRefusesRecordsThatFailAStructuralOrRangeCheck) {
    const AnalysisRec good = testsupport::FullAnalysisRec();
    const auto at = AnalysisFieldOffsets(good);
    const auto base = Encode(good);
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> mutate;
        RecordStatus expected;
        // An empty detail means the message is not compared, not that it must be empty.
        const char* detail;
    } const cases[] = {
        {"window kind 4", [&](auto& b) { Put16(b, at[1], 4); }, RecordStatus::OutOfRange,
         "the window kind is 4, outside 0 to 3"},
        {"window kind -1", [&](auto& b) { Put16(b, at[1], -1); }, RecordStatus::OutOfRange,
         "the window kind is -1, outside 0 to 3"},
        {"test number 406", [&](auto& b) { Put16(b, at[5], 406); }, RecordStatus::OutOfRange, ""},
        // A test's analysis holds a distribution code (0 to 15) there; a Distribution Parameters
        // problem is one of 0 to 10.
        {"distribution 16", [&](auto& b) { Put16(b, at[7], 16); }, RecordStatus::OutOfRange,
         "the distribution number is 16, outside 0 to 15"},
        {"problem 11",
         [&](auto& b) {
             // Clears the test flag, which lowers the upper limit of field 7 from 15 to 10.
             // Without this step 11 would be within range.
             Put16(b, at[4], 0);
             Put16(b, at[7], 11);
         },
         RecordStatus::OutOfRange, "the distribution number is 11, outside 0 to 10"},
        {"interim 6", [&](auto& b) { Put16(b, at[15], 6); }, RecordStatus::OutOfRange, ""},
        {"option group id 59", [&](auto& b) { Put16(b, at[17] + 6, 59); }, RecordStatus::OutOfRange,
         "an option group is 59, outside 0 to 58"},
        {"check count 6", [&](auto& b) { Put16(b, at[19], 6); }, RecordStatus::OutOfRange, ""},
        {"check id 40", [&](auto& b) { Put16(b, at[20] + 8, 40); }, RecordStatus::OutOfRange, ""},
        {"solved row 13", [&](auto& b) { Put16(b, at[22], 13); }, RecordStatus::OutOfRange, ""},
        {"X row -1", [&](auto& b) { Put16(b, at[23], -1); }, RecordStatus::OutOfRange, ""},
        {"curve row 13", [&](auto& b) { Put16(b, at[24], 13); }, RecordStatus::OutOfRange, ""},
        {"X parameter 371", [&](auto& b) { Put16(b, at[25], 371); }, RecordStatus::OutOfRange, ""},
        {"last row 13", [&](auto& b) { Put16(b, at[31], 13); }, RecordStatus::OutOfRange,
         "the last parameter row is 13, outside 0 to 12"},
        {"last row -3", [&](auto& b) { Put16(b, at[31], -3); }, RecordStatus::OutOfRange, ""},
        {"parameter id of row 12", [&](auto& b) { Put16(b, at[32] + 24, 400); },
         RecordStatus::OutOfRange, "a parameter identifier is 400, outside 0 to 370"},
        {"heading lines 17", [&](auto& b) { Put16(b, at[34], 16); }, RecordStatus::OutOfRange, ""},
        {"table columns 0", [&](auto& b) { Put16(b, at[42], 0); }, RecordStatus::OutOfRange, ""},
        // The table editor's ranges: 1 to 10 columns, -1 (derived) to 8 decimals.
        {"table columns 1169", [&](auto& b) { Put16(b, at[42], 1169); }, RecordStatus::OutOfRange,
         "the number of table columns is 1169, outside 1 to 10"},
        {"table decimals 9", [&](auto& b) { Put16(b, at[43], 9); }, RecordStatus::OutOfRange,
         "the number of table decimals is 9, outside -1 to 8"},
        {"table decimals 32767", [&](auto& b) { Put16(b, at[43], 32767); },
         RecordStatus::OutOfRange, ""},
        {"option choice 3", [&](auto& b) { Put16(b, at[18] + 2 * 40, 3); },
         RecordStatus::OutOfRange, "the choice of an option group is 3, outside 0 to 2"},
        {"check state -1", [&](auto& b) { Put16(b, at[21] + 2 * 7, -1); }, RecordStatus::OutOfRange,
         "the state of a check box is -1, outside 0 to 2"},
        // Slot 2 holds DataMat3 with 5 rows and 8 columns, slot 1 the row of DataMat2.
        {"data cell NaN", [&](auto& b) { PutFloat(b, at[55] + 4 * (5 + 11 * 8), kNaNf); },
         RecordStatus::OutOfRange, "data table 2 holds a cell that is no number"},
        {"data cell infinite", [&](auto& b) { PutFloat(b, at[54] + 4 * (1 + 2 * 1), -kInf); },
         RecordStatus::OutOfRange, "data table 1 holds a cell that is no number"},
        {"distribution parameter NaN",
         [&](auto& b) {
             Put16(b, at[76], 0);  // no multiple comparison: the shift model's distributions count
             // The field holds two Singles, so byte 4 is the second one, which the message counts
             // as distribution 2.
             PutFloat(b, at[80] + 4, kNaNf);
         },
         RecordStatus::OutOfRange, "a parameter of distribution 2 is no number"},
        {"data tables 8", [&](auto& b) { Put16(b, at[45], 8); }, RecordStatus::OutOfRange, ""},
        {"grid rows 11", [&](auto& b) { Put16(b, at[46] + 2, 11); }, RecordStatus::OutOfRange,
         "the rows of a data table is 11, outside 0 to 10"},
        {"grid columns -1", [&](auto& b) { Put16(b, at[47] + 14, -1); }, RecordStatus::OutOfRange,
         ""},
        {"grid layout 11", [&](auto& b) { Put16(b, at[51] + 2, 11); }, RecordStatus::OutOfRange,
         ""},
        {"distributions 3", [&](auto& b) { Put16(b, at[81], 3); }, RecordStatus::OutOfRange, ""},
        {"distribution code 16", [&](auto& b) { Put16(b, at[78] + 2, 16); },
         RecordStatus::OutOfRange, ""},
        {"no rows", [&](auto& b) { Put16(b, at[31], 0); }, RecordStatus::NoAnalysis, ""},
        {"text running past the record", [&](auto& b) { Put16(b, at[74], 6000); },
         RecordStatus::Overlong, ""},
        {"caption length 65535", [&](auto& b) { Put16(b, at[3], 0xFFFF); }, RecordStatus::Overlong,
         ""},
        {"cut before the last field", [&](auto& b) { b.resize(at[83] + 1); }, RecordStatus::Short,
         ""},
        {"cut inside a text", [&](auto& b) { b.resize(at[3] + 5); }, RecordStatus::Short, ""},
        {"one byte", [&](auto& b) { b.resize(1); }, RecordStatus::Short, ""},
        {"empty", [&](auto& b) { b.clear(); }, RecordStatus::Short, ""},
    };
    for (const auto& c : cases) {
        auto bytes = base;
        c.mutate(bytes);
        // Starts from a different record than the one being decoded. Had it started as a copy of
        // the good record, fields written before the refusal would go unnoticed.
        AnalysisRec rec = testsupport::SmallCalcRec();
        const auto untouched = rec;
        const auto result = DecodeAnalysisRecord(bytes, rec);
        EXPECT_EQ(result.status, c.expected) << c.name;
        if (*c.detail) {
            EXPECT_EQ(result.detail, c.detail) << c.name;
        }
        EXPECT_EQ(rec, untouched) << c.name << ": a refused record changes nothing";
    }
}

// The same kinds of values that the refusal test rejects are accepted here because a count or a
// mode leaves them unused. They must also come back as they were, so the codec may neither reject
// nor tidy them.
TEST(AnalysisRecord, EntriesBeyondTheirCountsAreNotChecked) {
    // Elements past a count carry no meaning: whatever they hold, the record is read.
    AnalysisRec r = testsupport::SmallCalcRec();
    // Only CheckId[0], which is 3, is counted; the 40 further on would be refused if it were.
    r.NoOfChecks = 1;
    r.CheckId = {3, 99, -5, 40, 1000};
    r.ParId[12] = 9999;        // row 12 is past LastParPos 3
    r.GridInt1[3] = 500;       // no data tables
    r.DistrGraphCode[1] = 77;  // no distributions
    r.TableColumns = 0;        // a Calculation window without a shift model keeps no table format
    r.TableDecimals = 32767;
    // Infinity is equal to itself, so the comparison at the end works; a NaN would differ from
    // itself under ordinary float comparison.
    r.DataMat4[1][1] = -std::numeric_limits<float>::infinity();    // no table derived
    r.DistrGraphPar1[0] = std::numeric_limits<float>::infinity();  // no shift model
    AnalysisRec back;
    ASSERT_TRUE(DecodeAnalysisRecord(Encode(r), back).ok());
    EXPECT_EQ(back, r);
}

// The length is right and each text reads as empty, so what decides is the last parameter row of
// 0. The zero in the table columns must not turn this into OutOfRange.
TEST(AnalysisRecord, AZeroRecordHoldsNoAnalysis) {
    const std::vector<uint8_t> zeros(6350, 0);
    AnalysisRec rec;
    EXPECT_EQ(DecodeAnalysisRecord(zeros, rec).status, RecordStatus::NoAnalysis);
}

// The filler is nonzero, so a reader that took the extra bytes into account would not see them as
// ordinary padding.
TEST(AnalysisRecord, BytesAfterTheRecordAreIgnored) {
    const AnalysisRec r = testsupport::SmallCalcRec();
    auto bytes = Encode(r);
    bytes.resize(9000, 0xAB);
    AnalysisRec back;
    ASSERT_TRUE(DecodeAnalysisRecord(bytes, back).ok());
    EXPECT_EQ(back, r);
}

// A well-formed character missing from the code page gives one question mark however many bytes it
// has, as the four-byte emoji shows. Malformed input is replaced byte by byte, so the three bytes
// of the overlong form give three.
TEST(CodePage, Windows1252AtTheFileBoundary) {
    struct Case {
        const char* utf8;
        const char* ansi;
        bool exact;
    } const cases[] = {
        {"Power", "Power", true},
        {"\xC3\xA9", "\xE9", true},      // é
        {"\xE2\x82\xAC", "\x80", true},  // €
        {"\xC2\xB5", "\xB5", true},      // µ
        {"\xE2\x80\x93", "\x96", true},  // en dash
        {"\xC2\x81", "\x81", true},      // undefined byte, kept as its control char
        {"\xE2\x89\xA5", "?", false},    // ≥ is not in the code page
        {"a\xF0\x9F\x98\x80"
         "b",
         "a?b", false},                  // emoji
        {"\xFF", "?", false},            // broken UTF-8
        {"\xC3", "?", false},            // cut sequence
        {"\xE0\x80\xAF", "???", false},  // overlong form
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so the check passes only if ToAnsi sets
        // the flag in both outcomes.
        bool exact = !c.exact;
        EXPECT_EQ(DIMGNRL::ToAnsi(c.utf8, &exact), c.ansi) << c.utf8;
        EXPECT_EQ(exact, c.exact) << c.utf8;
        // A replaced character cannot be recovered from its question mark, so only exact
        // conversions are tried backwards.
        if (c.exact) {
            EXPECT_EQ(DIMGNRL::FromAnsi(c.ansi), c.utf8);
        }
    }
    // Every byte survives bytes -> UTF-8 -> bytes.
    std::string all;
    // Includes byte 0, so both conversions have to go by the string's length and not stop at a
    // terminator.
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    bool exact = false;
    EXPECT_EQ(DIMGNRL::ToAnsi(DIMGNRL::FromAnsi(all), &exact), all);
    EXPECT_TRUE(exact);
}

// The loss is silent at this level: encoding still reports success, and the three UTF-8 bytes of
// the character are stored as a single question mark. A caller that must notice has to ask ToAnsi
// for its exact flag.
TEST(CodePage, CharactersOutsideTheCodePageDoNotComeBackUnchanged) {
    AnalysisRec r = testsupport::SmallCalcRec();
    r.TestTitle = "x \xE2\x89\xA5 y";  // "x ≥ y"
    AnalysisRec back;
    ASSERT_TRUE(DecodeAnalysisRecord(Encode(r), back).ok());
    EXPECT_EQ(back.TestTitle, "x ? y");
}

}  // namespace
