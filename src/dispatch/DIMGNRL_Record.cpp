#include "dispatch/DIMGNRL_Record.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

namespace DIMGNRL {

// ---------------------------------------------------------------------------------------------
// Windows-1252

namespace {

// Code points of bytes 0x80 to 0x9F; 0 where the code page defines no character (0x81, 0x8D,
// 0x8F, 0x90, 0x9D), which then stand for the control character of the same number.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char32_t CodePointOfByte(uint8_t b) {
    if (b >= 0x80 && b <= 0x9F && kHighControls[b - 0x80] != 0) return kHighControls[b - 0x80];
    return b;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

char32_t NextUtf8CodePoint(std::string_view s, size_t& pos) {
    const auto b0 = static_cast<uint8_t>(s[pos]);
    int len = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    if (pos + len > s.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i < len; ++i) {
        const auto b = static_cast<uint8_t>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += len;
    return cp;
}

int AnsiByteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i) {
        const char32_t mapped = kHighControls[i] != 0 ? kHighControls[i] : char32_t(0x80 + i);
        if (mapped == cp) return 0x80 + i;
    }
    return -1;
}

std::string ToAnsi(std::string_view utf8, bool* exact) {
    std::string out;
    out.reserve(utf8.size());
    bool allExact = true;
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = NextUtf8CodePoint(utf8, pos);
        const int b = cp == 0xFFFD ? -1 : AnsiByteOf(cp);
        if (b < 0) {
            out.push_back('?');
            allExact = false;
        } else {
            out.push_back(static_cast<char>(b));
        }
    }
    if (exact) *exact = allExact;
    return out;
}

std::string FromAnsi(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size());
    for (char c : ansi) AppendUtf8(out, CodePointOfByte(static_cast<uint8_t>(c)));
    return out;
}

// ---------------------------------------------------------------------------------------------
// The fields in file order. One walk serves the writer, the reader and the offset table, so the
// three can never disagree on the layout.

namespace {

template <class Rec, class V>
void WalkRecord(Rec& r, V& v) {
    v.Int(r.WinKind);  // 1
    v.Int(r.FormIndex);
    v.Text(r.WinCaption);
    v.Flag(r.IsTestAnalysis);
    v.Int(r.TestNo);  // 5
    v.Text(r.TestTitle);
    v.Int(r.DistrParNo);
    v.Text(r.DistrName);
    v.Text(r.AnalysisTitle);
    v.Int(r.NoOfSamples);  // 10
    v.Int(r.NoOfTails);
    v.Flag(r.RejectLeftTail);
    v.Int(r.ParVariant);
    v.Int(r.ProcedureKind);
    v.Int(r.NoOfInterim);  // 15
    v.Int(r.NoOfOptGroups);
    v.Ints(r.OptGroupId);
    v.Ints(r.OptGroupValue);
    v.Int(r.NoOfChecks);
    v.Ints(r.CheckId);  // 20
    v.Ints(r.CheckValue);
    v.Int(r.CalcParPos);
    v.Int(r.XParPos);
    v.Int(r.ZParPos);
    v.Int(r.XParId);  // 25
    v.Int(r.ZParId);
    v.Text(r.XminText);
    v.Text(r.XmaxText);
    v.Text(r.XstepText);
    v.Text(r.ZValuesText);  // 30
    v.Int(r.LastParPos);
    v.Ints(r.ParId);
    v.Texts(r.ParText);
    v.Int(r.HeadLineMax);
    v.Texts(r.HeadLine);  // 35
    v.Texts(r.XAxis);
    v.Texts(r.YAxis);
    v.Text(r.ZLabel);
    v.Text(r.FontName);
    v.Text(r.FontSize);  // 40
    v.Int(r.FontBold);
    v.Int(r.TableColumns);
    v.Int(r.TableDecimals);
    v.Flag(r.TableDerived);
    v.Int(r.NoOfDataTables);  // 45
    v.Ints(r.GridInt1);
    v.Ints(r.GridInt2);
    v.Texts(r.GridStr1);
    v.Texts(r.GridStr2);
    v.Flags(r.GridBool);  // 50
    v.Ints(r.GridInt3);
    v.Text(r.GridText);
    v.Matrix(r.DataMat1);
    v.Matrix(r.DataMat2);
    v.Matrix(r.DataMat3);  // 55
    v.Matrix(r.DataMat4);
    v.Matrix(r.DataMat5);
    v.Matrix(r.DataMat6);
    v.Matrix(r.DataMat7);
    v.Matrix(r.DataMat8);  // 60
    v.Matrix(r.DataMat9);
    v.TextMatrix(r.DataText);
    v.Texts(r.Size1Text);
    v.Texts(r.Size2Text);
    v.Texts(r.RejectH0Text);  // 65
    v.Texts(r.AcceptH0Text);
    v.Text(r.MaxNoOfSimText);
    v.Text(r.SeedText);
    v.Texts(r.SignEstimate);
    v.Texts(r.PowerEstimate);  // 70
    v.Texts(r.PrAcceptEstimate);
    v.Text(r.ASNH0Est);
    v.Text(r.ASNH1Est);
    v.Text(r.SimValue);
    v.Flag(r.IsGroupSeq);  // 75
    v.Flag(r.IsMultComp);
    v.Int(r.ShiftDistr);
    v.Ints(r.DistrGraphCode);
    v.Floats(r.DistrGraphPar1);
    v.Floats(r.DistrGraphPar2);  // 80
    v.Int(r.DistrGraphCount);
    v.Flag(r.ShiftModelSet);
    v.Int(r.DataTestNo);  // 83
}

// Element-wise helpers shared by the visitors: each visitor provides Int, Flag, Float and
// Text for one element and a FieldStart hook called once per field.
template <class Derived>
struct FieldVisitor {
    Derived& self() { return static_cast<Derived&>(*this); }
    template <class I>
    void Int(I& x) {
        self().FieldStart();
        self().Int16(x);
    }
    template <class B>
    void Flag(B& x) {
        self().FieldStart();
        self().Flag16(x);
    }
    template <class S>
    void Text(S& s) {
        self().FieldStart();
        self().Str(s);
    }
    template <class A>
    void Ints(A& a) {
        self().FieldStart();
        for (auto& x : a) self().Int16(x);
    }
    template <class A>
    void Flags(A& a) {
        self().FieldStart();
        for (auto& x : a) self().Flag16(x);
    }
    template <class A>
    void Floats(A& a) {
        self().FieldStart();
        for (auto& x : a) self().Float32(x);
    }
    template <class A>
    void Texts(A& a) {
        self().FieldStart();
        for (auto& s : a) self().Str(s);
    }
    // Matrices are [row][column] in memory and column by column in the file.
    template <class M>
    void Matrix(M& m) {
        self().FieldStart();
        const size_t rows = m.size(), cols = m[0].size();
        for (size_t c = 0; c < cols; ++c)
            for (size_t r = 0; r < rows; ++r) self().Float32(m[r][c]);
    }
    template <class M>
    void TextMatrix(M& m) {
        self().FieldStart();
        const size_t rows = m.size(), cols = m[0].size();
        for (size_t c = 0; c < cols; ++c)
            for (size_t r = 0; r < rows; ++r) self().Str(m[r][c]);
    }
};

class Writer : public FieldVisitor<Writer> {
  public:
    explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
    void FieldStart() {}
    void Int16(int16_t x) { Put16(static_cast<uint16_t>(x)); }
    void Flag16(bool b) { Put16(b ? 0xFFFF : 0); }
    void Float32(float f) {
        const auto u = std::bit_cast<uint32_t>(f);
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    void Str(const std::string& s) {
        const std::string a = ToAnsi(s);
        Put16(static_cast<uint16_t>(a.size()));
        out_.insert(out_.end(), a.begin(), a.end());
    }

  private:
    void Put16(uint16_t u) {
        out_.push_back(static_cast<uint8_t>(u & 0xFF));
        out_.push_back(static_cast<uint8_t>(u >> 8));
    }
    std::vector<uint8_t>& out_;
};

// Reads within the first `limit` bytes; past them every read fails and yields zero or empty.
class Reader : public FieldVisitor<Reader> {
  public:
    explicit Reader(std::span<const uint8_t> in) : in_(in) {}
    void FieldStart() {}
    void Int16(int16_t& x) { x = static_cast<int16_t>(Get16()); }
    void Flag16(bool& b) { b = Get16() != 0; }
    void Float32(float& f) {
        uint32_t u = 0;
        if (Take(4))
            for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(in_[pos_ - 4 + i]) << (8 * i);
        f = std::bit_cast<float>(u);
    }
    void Str(std::string& s) {
        const size_t n = Get16();
        if (!Take(n)) {
            s.clear();
            return;
        }
        s = FromAnsi(std::string_view(reinterpret_cast<const char*>(in_.data() + pos_ - n), n));
    }
    bool failed() const { return failed_; }

  private:
    bool Take(size_t n) {
        if (failed_ || n > in_.size() - pos_) {
            failed_ = true;
            return false;
        }
        pos_ += n;
        return true;
    }
    uint16_t Get16() {
        if (!Take(2)) return 0;
        return static_cast<uint16_t>(in_[pos_ - 2] | (in_[pos_ - 1] << 8));
    }
    std::span<const uint8_t> in_;
    size_t pos_ = 0;
    bool failed_ = false;
};

class OffsetRecorder : public FieldVisitor<OffsetRecorder> {
  public:
    std::vector<int> offsets{0};  // element 0 unused
    void FieldStart() { offsets.push_back(pos_); }
    void Int16(int16_t) { pos_ += 2; }
    void Flag16(bool) { pos_ += 2; }
    void Float32(float) { pos_ += 4; }
    void Str(const std::string& s) { pos_ += 2 + static_cast<int>(ToAnsi(s).size()); }
    int end() const { return pos_; }

  private:
    int pos_ = 0;
};

class TextCounter : public FieldVisitor<TextCounter> {
  public:
    int chars = 0;
    void FieldStart() {}
    void Int16(int16_t) {}
    void Flag16(bool) {}
    void Float32(float) {}
    void Str(const std::string& s) { chars += static_cast<int>(ToAnsi(s).size()); }
};

// ---------------------------------------------------------------------------------------------
// Range checks of a record read from a file. Every value that later code uses as a count, an
// index or a kind is held against the bounds of the arrays it reaches into.

constexpr int kMaxRow = 12;        // parameter rows 0 to 12
constexpr int kMaxParIdent = 370;  // parameter identifiers 0 to 370
// A Distribution Parameters problem is one of 0 to 10; a test's analysis holds there the code of
// the first distribution chosen for it (a shift model, a goodness-of-fit hypothesis), one of the
// distribution list's codes 0 to 15.
constexpr int kMaxDistrProblem = 10;
constexpr int kMaxDistrCode = 15;

struct Check {
    const char* what;
    int value;
    int lo;
    int hi;
};

std::string OutOfRangeText(const Check& c) {
    return std::string(c.what) + " is " + std::to_string(c.value) + ", outside " +
           std::to_string(c.lo) + " to " + std::to_string(c.hi);
}

// A number the record uses that no grid or dialog could have held: a cell of a data table within
// its rows and columns, or a parameter of a chosen distribution, that is not finite ("" when there
// is none). Counts and layouts are within their ranges already.
std::string NotANumber(const AnalysisRec& r) {
    if (r.TableDerived) {
        for (int s = 1; s <= r.NoOfDataTables; ++s) {
            const int layout = r.GridInt3[s], rows = r.GridInt1[s], cols = r.GridInt2[s];
            const auto finite = [&](float x) { return std::isfinite(x); };
            bool ok = true;
            if (layout == 2) {
                for (int c = 1; c <= cols; ++c) ok = ok && finite(r.DataMat2[1][c]);
            } else if (const auto* block = DataMatrixOfLayout(r, layout)) {
                for (int row = 1; row <= rows; ++row)
                    for (int c = 1; c <= cols; ++c) ok = ok && finite((*block)[row][c]);
            }
            if (!ok) return "data table " + std::to_string(s) + " holds a cell that is no number";
        }
    }
    // The chosen distributions, which a record without a shift model may keep too (tables derived
    // from them).
    if (!r.IsMultComp) {
        for (int i = 0; i < r.DistrGraphCount; ++i)
            if (!std::isfinite(r.DistrGraphPar1[i]) || !std::isfinite(r.DistrGraphPar2[i]))
                return "a parameter of distribution " + std::to_string(i + 1) + " is no number";
    }
    return {};
}

// A font size as the output editors offer it: a whole number of points, written plainly.
bool IsOfferedFontSize(const std::string& text) {
    for (int size = kSmallestFontSize; size <= kLargestFontSize; ++size)
        if (text == std::to_string(size)) return true;
    return false;
}

// The first failing check, or an empty text.
std::string FirstOutOfRange(const AnalysisRec& r) {
    std::vector<Check> checks = {
        {"the window kind", r.WinKind, 0, 3},
        {"the test number", r.TestNo, 0, 405},
        {"the distribution number", r.DistrParNo, 0,
         r.IsTestAnalysis ? kMaxDistrCode : kMaxDistrProblem},
        // 0: the one group of a linear combination of Hotelling's T2 test, which that test's
        // rows record in the number of samples and restore from it.
        {"the number of samples", r.NoOfSamples, 0, 3},
        {"the number of tails", r.NoOfTails, 0, 3},
        {"the procedure kind", r.ProcedureKind, 0, 2},
        {"the number of interim analyses", r.NoOfInterim, 0, 5},
        {"the number of option groups", r.NoOfOptGroups, 0, 4},
        {"the number of check boxes", r.NoOfChecks, 0, 5},
        {"the last parameter row", r.LastParPos, 0, kMaxRow},
        {"the row solved for", r.CalcParPos, 0, kMaxRow},
        {"the X row", r.XParPos, 0, kMaxRow},
        {"the curve row", r.ZParPos, 0, kMaxRow},
        {"the parameter of the X row", r.XParId, 0, kMaxParIdent},
        {"the parameter of the curve row", r.ZParId, 0, kMaxParIdent},
        {"the number of heading lines less one", r.HeadLineMax, 0, 15},
        {"the number of data tables", r.NoOfDataTables, 0, 7},
        {"the number of distributions", r.DistrGraphCount, 0, 2},
        {"the chosen distribution", r.ShiftDistr, 0, 15},
    };
    for (int i = 0; i < 4; ++i)  // every one of the four is read back, whatever the count
        checks.push_back({"an option group", r.OptGroupId[i], 0, 58});
    // Choices and ticks as the options panel has them (a box may be greyed).
    for (const int16_t v : r.OptGroupValue)
        checks.push_back({"the choice of an option group", v, 0, 2});
    for (const int16_t v : r.CheckValue) checks.push_back({"the state of a check box", v, 0, 2});
    for (const auto& c : checks)
        if (c.value < c.lo || c.value > c.hi) return OutOfRangeText(c);

    checks.clear();
    for (int i = 0; i < r.NoOfChecks; ++i) checks.push_back({"a check box", r.CheckId[i], 0, 39});
    for (int i = 0; i <= r.LastParPos; ++i)
        checks.push_back({"a parameter identifier", r.ParId[i], 0, kMaxParIdent});
    for (int i = 0; i < r.DistrGraphCount; ++i)
        checks.push_back({"a distribution code", r.DistrGraphCode[i], 0, 15});
    const bool hasOutput =
        r.LastParPos > 0 && (r.ShiftModelSet || r.WinKind == 1 || r.WinKind == 2);
    if (hasOutput && r.WinKind != 2) {
        // As the table editor offers them (-1: decimals derived from the values).
        checks.push_back({"the number of table columns", r.TableColumns, 1, kMaxTableColumns});
        checks.push_back({"the number of table decimals", r.TableDecimals, -1, kMaxTableDecimals});
    }
    if (r.TableDerived) {
        for (int s = 1; s <= r.NoOfDataTables; ++s) {
            const int layout = r.GridInt3[s];
            checks.push_back({"the layout of a data table", layout, -1, 10});
            checks.push_back({"the rows of a data table", r.GridInt1[s], 0, 10});
            checks.push_back(
                {"the columns of a data table", r.GridInt2[s], 0, layout == 10 ? 11 : 10});
        }
    }
    for (const auto& c : checks)
        if (c.value < c.lo || c.value > c.hi) return OutOfRangeText(c);
    if (hasOutput && !IsOfferedFontSize(r.FontSize))
        return "the font size is " + r.FontSize + ", not one of " +
               std::to_string(kSmallestFontSize) + " to " + std::to_string(kLargestFontSize);
    return NotANumber(r);
}

}  // namespace

const std::array<std::array<float, 11>, 11>* DataMatrixOfLayout(const AnalysisRec& r, int layout) {
    // clang-format off
    switch (layout) {
        case 1: return &r.DataMat1;
        case 3: return &r.DataMat3;
        case 4: return &r.DataMat4;
        case 5: return &r.DataMat5;
        case 6: return &r.DataMat6;
        case 7: return &r.DataMat7;
        case 8: return &r.DataMat8;
        case 9: return &r.DataMat9;
        default: return nullptr;
    }
    // clang-format on
}

RecordResult EncodeAnalysisRecord(const AnalysisRec& rec, std::vector<uint8_t>& bytes) {
    bytes.clear();
    const int chars = AnalysisTextChars(rec);
    if (chars > kAnalysisMaxTextChars) return {RecordStatus::TextsTooLong, std::to_string(chars)};
    bytes.reserve(kAnalysisRecordLength);
    Writer w(bytes);
    WalkRecord(rec, w);
    bytes.resize(kAnalysisRecordLength, 0);
    return {};
}

RecordResult DecodeAnalysisRecord(std::span<const uint8_t> bytes, AnalysisRec& rec) {
    const bool wholeRecord = bytes.size() >= static_cast<size_t>(kAnalysisRecordLength);
    Reader rd(bytes.first(std::min(bytes.size(), static_cast<size_t>(kAnalysisRecordLength))));
    AnalysisRec r;
    WalkRecord(r, rd);
    if (rd.failed()) return {wholeRecord ? RecordStatus::Overlong : RecordStatus::Short, {}};
    // An empty window's record holds start values that need not pass the checks below.
    if (r.LastParPos == 0) return {RecordStatus::NoAnalysis, {}};
    if (std::string why = FirstOutOfRange(r); !why.empty())
        return {RecordStatus::OutOfRange, std::move(why)};
    rec = std::move(r);
    return {};
}

std::vector<int> AnalysisFieldOffsets(const AnalysisRec& rec) {
    OffsetRecorder rc;
    WalkRecord(rec, rc);
    rc.offsets.push_back(rc.end());
    return rc.offsets;
}

int AnalysisTextChars(const AnalysisRec& rec) {
    TextCounter tc;
    WalkRecord(rec, tc);
    return tc.chars;
}

}  // namespace DIMGNRL
