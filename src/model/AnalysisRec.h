#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The analysis of one window, and the content of an analysis file. The fields stand in file
// order. Numbers keep their stored widths (16-bit integers, 32-bit floats); flags are bool here
// and -1/0 in the file. Matrices are indexed [row][column]; the file holds them column by column
// (element (r, c) is number r + rows * c of its block).
struct AnalysisRec {
    int16_t WinKind = 0;  // 0 Calculation, 1 Table, 2 Graph, 3 Monte Carlo Simulation
    int16_t FormIndex = 0;
    std::string WinCaption;
    bool IsTestAnalysis = false;
    int16_t TestNo = 0;
    std::string TestTitle;
    int16_t DistrParNo = 0;
    std::string DistrName;
    std::string AnalysisTitle;
    int16_t NoOfSamples = 0;
    int16_t NoOfTails = 0;
    bool RejectLeftTail = false;
    int16_t ParVariant = 0;
    int16_t ProcedureKind = 0;
    int16_t NoOfInterim = 0;
    int16_t NoOfOptGroups = 0;
    std::array<int16_t, 5> OptGroupId{};  // element 4 is never written
    std::array<int16_t, 59> OptGroupValue{};
    int16_t NoOfChecks = 0;
    std::array<int16_t, 5> CheckId{};
    std::array<int16_t, 40> CheckValue{};
    int16_t CalcParPos = 0;
    int16_t XParPos = 0;
    int16_t ZParPos = 0;
    int16_t XParId = 0;
    int16_t ZParId = 0;
    std::string XminText;
    std::string XmaxText;
    std::string XstepText;
    std::string ZValuesText;
    int16_t LastParPos = 0;  // 0: the record holds no analysis
    std::array<int16_t, 13> ParId{};
    std::array<std::string, 13> ParText;
    int16_t HeadLineMax = 0;
    std::array<std::string, 16> HeadLine;
    std::array<std::string, 4> XAxis;
    std::array<std::string, 4> YAxis;
    std::string ZLabel;
    std::string FontName;
    std::string FontSize;
    int16_t FontBold = 0;
    int16_t TableColumns = 0;
    int16_t TableDecimals = 0;
    bool TableDerived = false;
    int16_t NoOfDataTables = 0;
    std::array<int16_t, 8> GridInt1{};
    std::array<int16_t, 8> GridInt2{};
    std::array<std::string, 8> GridStr1;
    std::array<std::string, 8> GridStr2;
    std::array<bool, 8> GridBool{};
    std::array<int16_t, 8> GridInt3{};
    std::string GridText;
    std::array<std::array<float, 11>, 11> DataMat1{};
    std::array<std::array<float, 11>, 2> DataMat2{};
    std::array<std::array<float, 11>, 11> DataMat3{};
    std::array<std::array<float, 11>, 11> DataMat4{};
    std::array<std::array<float, 11>, 11> DataMat5{};
    std::array<std::array<float, 11>, 11> DataMat6{};
    std::array<std::array<float, 11>, 11> DataMat7{};
    std::array<std::array<float, 11>, 11> DataMat8{};
    std::array<std::array<float, 11>, 11> DataMat9{};
    std::array<std::array<std::string, 12>, 11> DataText;
    std::array<std::string, 6> Size1Text;
    std::array<std::string, 6> Size2Text;
    std::array<std::string, 6> RejectH0Text;
    std::array<std::string, 6> AcceptH0Text;
    std::string MaxNoOfSimText;
    std::string SeedText;
    std::array<std::string, 8> SignEstimate;
    std::array<std::string, 8> PowerEstimate;
    std::array<std::string, 8> PrAcceptEstimate;
    std::string ASNH0Est;
    std::string ASNH1Est;
    std::string SimValue;
    bool IsGroupSeq = false;
    bool IsMultComp = false;
    int16_t ShiftDistr = 0;
    std::array<int16_t, 2> DistrGraphCode{};  // distributions 1 and 2 at elements 0 and 1
    std::array<float, 2> DistrGraphPar1{};
    std::array<float, 2> DistrGraphPar2{};
    int16_t DistrGraphCount = 0;
    bool ShiftModelSet = false;
    int16_t DataTestNo = 0;

    bool operator==(const AnalysisRec&) const = default;
};

// The choice of every option group and the state of every check box, as a window's analysis
// last left them. The analysis record (and so the analysis file) keeps only those of the groups
// and boxes the analysis shows; these keep the others, so that switching windows loses none.
struct WinChoicesRec {
    bool Kept = false;  // false until the window's analysis is first stored
    std::array<int16_t, 59> OptGroupValue{};
    std::array<int16_t, 40> CheckValue{};
    // The current distribution choice, which the distribution dialogs open with.
    int ShiftDistr = 0;
    double ShiftPar1 = 0, ShiftPar2 = 0;

    bool operator==(const WinChoicesRec&) const = default;
};

// Per window number: the analysis was stored (or opened) since it was last saved, and the window
// was closed so its number is free; and the window's choices of every group and box.
struct WinStateRec {
    bool Changed = false;
    bool Closed = false;
    WinChoicesRec Choices;
    // The texts of a Calculation window's rows (parameter id, text) when it was last left. The
    // record keeps only stored results; texts typed since come back over it when the window is
    // activated again. Not part of the file.
    std::vector<std::pair<int, std::string>> TypedRows;
    // The row whose value a Calculation window showed struck through when it was last left (a
    // value computed from other rows than those it shows), -1 for none: struck through again
    // when the window comes back without a valid result. Not part of the file.
    int StruckRow = -1;
    // The window's analysis as it showed it when last left without a valid result (set up and not
    // computed or run yet, or typed over or refused since), the texts of its input boxes as typed;
    // restored in place of the record until a valid result is stored. Not part of the file.
    std::optional<AnalysisRec> Shown;
    // The texts the simulation panel was filled with when the window was left without a valid
    // result (Shown), in the order of its run boxes: a box that shows another text was typed,
    // and is kept as typed when the window comes back. Not part of the file.
    std::vector<std::string> FilledRunTexts;
    // The window showed a valid result when a click on the options panel left the options it was
    // computed with, and nothing was typed since: the result is set aside (not current, kept as
    // Shown when the window is left) while the panel shows other options, and is the result again
    // once they are clicked back. Not part of the file.
    bool ResultSetAside = false;
    // The options' OK set the window's analysis up anew: the next store of a valid result writes
    // it into a new window's record, as a window computed afresh with those options holds it (no
    // slot beyond its rows, option groups, boxes and tables keeps what an analysis before left
    // there). Not part of the file.
    bool RecordAnew = false;
    // The options the window's rows were listed for (its options' OK, or the restore of its
    // record), and whether a click on the options panel left them and is not confirmed yet. Not
    // part of the file.
    std::optional<std::vector<int>> ListedOptions;
    bool OptionsPending = false;
    // The simulation a Monte Carlo window was opened from (File > New Monte Carlo Simulation while
    // another Monte Carlo window was active), as that window showed it: until the window holds an
    // analysis of its own, a panel laid out for the same analysis offers its rows, sizes and
    // limits again. Not part of the file.
    std::optional<AnalysisRec> OfferedSimulation;
    // What the Table and Graph panel or the simulation panel showed as typed when a click into the
    // options panel unloaded it (until that panel's OK or the panel filled again): the rows
    // (row, text), the x range and curves, and the simulation panel's typed run boxes (place,
    // text). Not part of the file.
    struct HeldPanelInput {
        int kind = -1;
        std::vector<std::pair<int, std::string>> rows;
        bool hasRange = false;
        std::string xmin, xmax, xstep, curves;
        std::vector<std::pair<size_t, std::string>> run;
        bool operator==(const HeldPanelInput&) const = default;
    };
    std::optional<HeldPanelInput> HeldPanel;
    // The rows' values derived from data tables, kept whole behind the texts their rows showed
    // them with (DIMGNRL::KeepDerivedValue): a row reads as its value while it shows that text.
    // They belong to the window: a window closed, or a new one given its number, has none. Not
    // part of the file.
    struct DerivedValue {
        int id = -1;       // the row's parameter identifier
        std::string text;  // the text shown when the value was derived
        double value = 0;
        bool operator==(const DerivedValue&) const = default;
    };
    std::vector<DerivedValue> DerivedValues;
    // The texts of a row (its value, X range and curve values), by parameter id.
    struct RowTexts {
        int Id = -1;
        std::string Value, Xmin, Xmax, Xstep, Curves;
        bool operator==(const RowTexts&) const = default;
    };
    // What the window showed in the rows an option took off its list since its analysis was
    // chosen: a row listed again takes it back. Not part of the file.
    std::vector<RowTexts> RowsLeft;
    // The rows the last change of options listed and the texts it left in them (id, text): where
    // a family of counterparts still shows them, the options clicked back give its rows the texts
    // they showed before. Not part of the file.
    std::vector<std::pair<int, std::string>> RowsListed;
    // The open row of a Calculation window that an option took off the list (parameter id, -1 for
    // none), and the row open instead with the text it showed before: listed again while that
    // row is still open, it is open again and the other row shows that text again. Not part of
    // the file.
    int OpenRowLeft = -1;
    int OpenRowInstead = -1;
    std::string OpenRowInsteadText;
    // The turn of the left-tail hint of the window's no-solution messages (DIMGNRL::MsgNoSolution):
    // true after the first, third, ... Not part of the file.
    bool NoSolutionHint = false;

    bool operator==(const WinStateRec&) const = default;
};
