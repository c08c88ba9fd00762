#pragma once

// Analysis records for the tests of the analysis file: one with every field set to a distinct,
// valid value, so that a write-then-read that drops or swaps any field shows.

#include <string>

#include "model/AnalysisRec.h"

namespace testsupport {

// Every field holds a value of its own; counts and indices lie within their ranges; texts use
// Windows-1252 characters only (so they come back unchanged).
inline AnalysisRec FullAnalysisRec() {
    AnalysisRec r;
    int k = 0;
    auto next = [&k] { return static_cast<int16_t>(++k); };
    auto text = [&k](const char* stem) { return std::string(stem) + std::to_string(++k); };

    r.WinKind = 1;
    r.FormIndex = 3;
    r.WinCaption = "Table 3";
    r.IsTestAnalysis = true;
    r.TestNo = 52;
    r.TestTitle = "Student's t-test, Paired";
    r.DistrParNo = 4;
    r.DistrName = "Binomial \xC3\xA9\xE2\x82\xAC";  // "é€" in UTF-8
    r.AnalysisTitle = "Two-sided t-test.\r\nSecond line {x} \\y";
    r.NoOfSamples = 2;
    r.NoOfTails = 3;
    r.RejectLeftTail = true;
    r.ParVariant = 1;
    r.ProcedureKind = 2;
    r.NoOfInterim = 5;
    r.NoOfOptGroups = 4;
    r.OptGroupId = {3, 58, 0, 17, 9};
    for (auto& v : r.OptGroupValue) v = static_cast<int16_t>(next() % 3);
    r.NoOfChecks = 5;
    r.CheckId = {39, 1, 2, 0, 12};
    for (auto& v : r.CheckValue) v = static_cast<int16_t>(next() % 2);
    r.CalcParPos = 12;
    r.XParPos = 0;
    r.ZParPos = 5;
    r.XParId = 370;
    r.ZParId = 85;
    r.XminText = "10";
    r.XmaxText = "100";
    r.XstepText = "5";
    r.ZValuesText = ".5 .8 .9";
    r.LastParPos = 12;
    for (auto& v : r.ParId) v = static_cast<int16_t>(next() * 7 % 371);
    for (auto& s : r.ParText) s = std::to_string(++k) + ".25";  // numbers, as rows hold them
    r.HeadLineMax = 15;
    for (auto& s : r.HeadLine) s = text("head");
    for (auto& s : r.XAxis) s = text("x");
    for (auto& s : r.YAxis) s = text("y");
    r.ZLabel = "Power";
    r.FontName = "Arial";
    r.FontSize = "9";
    r.FontBold = 1;
    r.TableColumns = 4;
    r.TableDecimals = -1;
    r.TableDerived = true;
    r.NoOfDataTables = 7;
    for (int s = 0; s < 8; ++s) {
        r.GridInt1[s] = static_cast<int16_t>(s + 3 > 10 ? 10 : s + 3);
        r.GridInt2[s] = static_cast<int16_t>(10 - s);
        r.GridStr1[s] = text("g1-");
        r.GridStr2[s] = text("g2-");
        r.GridBool[s] = s % 2 == 1;
        r.GridInt3[s] = static_cast<int16_t>(s + 1);
    }
    r.GridInt3[7] = 10;
    r.GridText = "grid";
    float f = 0.25f;
    for (auto* m : {&r.DataMat1, &r.DataMat3, &r.DataMat4, &r.DataMat5, &r.DataMat6, &r.DataMat7,
                    &r.DataMat8, &r.DataMat9})
        for (auto& row : *m)
            for (auto& x : row) x = (f += 1.5f);
    for (auto& row : r.DataMat2)
        for (auto& x : row) x = -(f += 0.5f);
    for (auto& row : r.DataText)
        for (auto& s : row) s = std::to_string(++k % 100);
    for (auto* a : {&r.Size1Text, &r.Size2Text, &r.RejectH0Text, &r.AcceptH0Text})
        for (auto& s : *a) s = std::to_string(++k);
    r.MaxNoOfSimText = "10000";
    r.SeedText = "1234";
    for (auto* a : {&r.SignEstimate, &r.PowerEstimate, &r.PrAcceptEstimate})
        for (auto& s : *a) s = "." + std::to_string(++k);
    r.ASNH0Est = "51.2";
    r.ASNH1Est = "40.7";
    r.SimValue = "10000";
    r.IsGroupSeq = true;
    r.IsMultComp = true;
    r.ShiftDistr = 6;
    r.DistrGraphCode = {5, 8};
    r.DistrGraphPar1 = {0.3f, -1.5f};
    r.DistrGraphPar2 = {1.0f, 2.5e-7f};
    r.DistrGraphCount = 2;
    r.ShiftModelSet = true;
    r.DataTestNo = 52;
    return r;
}

// The record of a fresh Calculation window holding a small test analysis.
inline AnalysisRec SmallCalcRec() {
    AnalysisRec r;
    r.WinKind = 0;
    r.FormIndex = 1;
    r.WinCaption = "Calculation 1";
    r.IsTestAnalysis = true;
    r.TestNo = 1;
    r.NoOfSamples = 2;
    r.NoOfTails = 2;
    r.CalcParPos = 1;
    r.XParPos = 2;
    r.ZParPos = 3;
    r.LastParPos = 3;
    r.ParId = {0, 1, 2, 85};
    r.ParText = {".05", ".8", "1", "30"};
    return r;
}

}  // namespace testsupport
