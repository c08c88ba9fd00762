#pragma once

// The analysis file: one analysis record, written field by field into a 6,350-byte record.
//
// Layout: the 83 fields of AnalysisRec in declaration order, no padding, no header. 16-bit
// integers little-endian two's complement, flags as 16-bit -1 (true) / 0 (false), 32-bit floats
// little-endian IEEE 754, every text as a 16-bit little-endian length n followed by n
// Windows-1252 characters. Arrays are written element by element; a matrix column by column
// (element (r, c) is number r + rows * c of its block). The numbers take 4,350 bytes and the 250
// texts at least 2 bytes each, so the texts of one record may hold 1,500 characters in all. The
// bytes after the last field up to 6,350 are zero when written and ignored when read.
//
// This unit only turns records into bytes and back; it touches no file and no program state, so
// it can be exercised with any bytes at all.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/AnalysisRec.h"

namespace DIMGNRL {

inline constexpr int kAnalysisRecordLength = 6350;
inline constexpr int kAnalysisNumberBytes = 4350;
inline constexpr int kAnalysisTextCount = 250;
inline constexpr int kAnalysisFieldCount = 83;
// The largest number of table columns and of table decimals the table editor offers.
inline constexpr int kMaxTableColumns = 10;
inline constexpr int kMaxTableDecimals = 8;
// The font sizes the output editors offer, in points.
inline constexpr int kSmallestFontSize = 6;
inline constexpr int kLargestFontSize = 28;
inline constexpr int kAnalysisMaxTextChars =
    kAnalysisRecordLength - kAnalysisNumberBytes - 2 * kAnalysisTextCount;  // 1,500

// Windows-1252 at the file boundary. ToAnsi turns UTF-8 into one byte per character; a character
// the code page lacks (or a broken UTF-8 sequence) becomes "?" and clears *exact. FromAnsi turns
// the bytes back into UTF-8; the five bytes the code page leaves undefined map to the control
// characters of the same number, so every byte survives a round trip.
std::string ToAnsi(std::string_view utf8, bool* exact = nullptr);
std::string FromAnsi(std::string_view ansi);
// The Windows-1252 byte of a Unicode code point, or -1 when the code page lacks it.
int AnsiByteOf(char32_t codePoint);
// The code point of the UTF-8 sequence at pos, advancing pos past it; a broken or overlong
// sequence yields U+FFFD and advances by one byte.
char32_t NextUtf8CodePoint(std::string_view utf8, size_t& pos);

// Why a record could not be written or read.
enum class RecordStatus {
    Ok,
    TextsTooLong,  // writing: the texts need more than the record's 1,500 characters
    Short,         // reading: the bytes end before the last field
    Overlong,      // reading: the fields would run past the record's 6,350 bytes
    OutOfRange,    // reading: a count, index or kind lies outside its range
    NoAnalysis,    // reading: the record holds no analysis (no parameter rows)
};

struct RecordResult {
    RecordStatus status = RecordStatus::Ok;
    std::string detail;  // for OutOfRange: what was wrong, as a phrase ("the window kind is 7,
                         // outside 0 to 3"); for TextsTooLong: the number of characters
    bool ok() const { return status == RecordStatus::Ok; }
};

// The record as the 6,350 bytes of an analysis file. Fails (and leaves bytes empty) when the texts
// take more than 1,500 characters in Windows-1252.
RecordResult EncodeAnalysisRecord(const AnalysisRec& rec, std::vector<uint8_t>& bytes);

// The record held in bytes (only the first 6,350 are looked at). Every count, index and kind is
// checked against its range; rec is written only when the record passes every check.
RecordResult DecodeAnalysisRecord(std::span<const uint8_t> bytes, AnalysisRec& rec);

// Byte positions of fields 1 to 83 of rec as it would be written (element 0 unused) and, as
// element 84, the end of the last field: the number of meaningful bytes.
std::vector<int> AnalysisFieldOffsets(const AnalysisRec& rec);

// The 11 x 11 matrix of the record that a data table's layout code names (1 and 3 to 9:
// DataMat1, DataMat3 to DataMat9); nullptr for any other code (2 is the single row of DataMat2,
// 10 the texts).
const std::array<std::array<float, 11>, 11>* DataMatrixOfLayout(const AnalysisRec& rec, int layout);

// Total Windows-1252 characters of the record's 250 texts.
int AnalysisTextChars(const AnalysisRec& rec);

}  // namespace DIMGNRL
