/*
 * Routes the analyses of paired measurements to four specialised modules: difference of means,
 * ratio of standard deviations, correlation and regression slope. Apart from Setup, which branches
 * step by step, the roles combine the procedure kind (0 test, 1 point estimate, 2 interval) and
 * the item into one switch key and forward the call. No state is kept here; both parts of the key
 * are read afresh from DIMGLOB on each call, so they must not change between the roles of one
 * analysis. Combinations without a case fall through to a neutral result.
 */
#include "estimation/PARNOR2.h"

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "estimation/PARNOR2CORREL.h"
#include "estimation/PARNOR2MEAN.h"
#include "estimation/PARNOR2REGRESS.h"
#include "estimation/PARNOR2SD.h"
#include "estimation/TESTEXPLOC.h"
#include "model/DIMGLOB.h"

namespace PARNOR2 {

namespace {

// The values are ParVariant codes, and they also index the titles and form the low part of the
// switch keys, so their numbering must not be rearranged.
enum Item { kMean = 0, kSdRatio = 1, kCorrelation = 2, kSlope = 3 };

int ItemOf() {
    return DIMGLOB.ParVariant;
}
int Kind() {
    return DIMGLOB.ProcedureKind;
}

}  // namespace

void Setup() {
    DIMGNRL::PresetOneSample();
    DIMGNRL::PresetOneOrTwoSamples();
    // Set after both presets so that one sample stands whatever they leave behind: paired values
    // come from a single group of subjects.
    DIMGLOB.NoOfSamples = 1;
    // These two restrictions match the gaps in the switches below: the ratio of standard
    // deviations has cases for the test alone, and the correlation has none for a point estimate.
    if (ItemOf() == kSdRatio) DIMGNRL::OfferTestOnly();
    if (ItemOf() == kCorrelation) DIMGNRL::DisablePointEstimate();
    // Each item has its own test setup, and the return keeps the estimate choices below from
    // replacing what it has shown.
    if (Kind() == 0) {
        switch (ItemOf()) {
            case kMean:
                PARNOR2MEAN::SetupTest();
                break;
            case kSdRatio:
                PARNOR2SD::Setup();
                break;
            case kCorrelation:
                PARNOR2CORREL::SetupTest();
                break;
            case kSlope:
                PARNOR2REGRESS::SetupTest();
                break;
            default:
                break;
        }
        return;
    }
    // The mean and the slope share one estimate setup, although their rows, checks and bounds come
    // from separate modules. Other items clear the option groups.
    if (ItemOf() == kMean || ItemOf() == kSlope)
        PARNOR2REGRESS::SetupEstimate();
    else
        DIMGNRL::ShowOptionGroups({});
}

void SetParList() {
    static const char* const kTitles[] = {"Mean 2 - Mean 1", "Std.Dev.2 / Std.Dev.1",
                                          "Correlation Coefficient", "Regression Coefficient"};
    const int item = ItemOf();
    // The range test protects the title table; with an item outside it the previous title remains.
    if (item >= 0 && item <= 3) DIMGLOB.EstimTitle = kTitles[item];
    // The key is unique only while the item lies in 0 to 3: the interval of the slope is 2 x 4 + 3
    // = 11, but an item of 4 with kind 0 would land on 4, the point estimate of the mean. A fifth
    // item therefore needs a larger multiplier in all four switches.
    switch (Kind() * 4 + item) {
        case 0 * 4 + kMean:
            PARNOR2MEAN::SetParListTest();
            break;
        case 0 * 4 + kSdRatio:
            PARNOR2SD::SetParList();
            break;
        case 0 * 4 + kCorrelation:
            PARNOR2CORREL::SetParListTest();
            break;
        case 0 * 4 + kSlope:
            PARNOR2REGRESS::SetParListTest();
            break;
        case 1 * 4 + kMean:
            PARNOR2MEAN::SetParListPoint();
            break;
        case 1 * 4 + kSlope:
            PARNOR2REGRESS::SetParListPoint();
            break;
        case 2 * 4 + kMean:
            PARNOR2MEAN::SetParListCI();
            break;
        case 2 * 4 + kCorrelation:
            PARNOR2CORREL::SetParListCI();
            break;
        case 2 * 4 + kSlope:
            PARNOR2REGRESS::SetParListCI();
            break;
        default:
            break;
    }
}

bool CheckInput() {
    switch (Kind() * 4 + ItemOf()) {
        case 0 * 4 + kMean:
            return PARNOR2MEAN::CheckInputTest();
        // The check for the ratio of standard deviations comes from TESTEXPLOC, while its rows,
        // bounds and residual come from PARNOR2SD, so a change to those rows has to be matched
        // against that check.
        case 0 * 4 + kSdRatio:
            return TESTEXPLOC::CheckInput();
        case 0 * 4 + kCorrelation:
            return PARNOR2CORREL::CheckInputTest();
        case 0 * 4 + kSlope:
            return PARNOR2REGRESS::CheckInputTest();
        // Point estimate and interval of the mean share one check, whereas the slope has a
        // separate one for each.
        case 1 * 4 + kMean:
        case 2 * 4 + kMean:
            return PARNOR2MEAN::CheckInputEstimate();
        case 1 * 4 + kSlope:
            return PARNOR2REGRESS::CheckInputPoint();
        case 2 * 4 + kSlope:
            return PARNOR2REGRESS::CheckInputCI();
        // Reached by the correlation interval, among others: it lists rows and has a residual, but
        // asks for no check across rows.
        default:
            return true;
    }
}

void SetBounds(double& lo, double& hi) {
    switch (Kind() * 4 + ItemOf()) {
        case 0 * 4 + kMean:
            PARNOR2MEAN::SetBoundsTest(lo, hi);
            break;
        case 0 * 4 + kSdRatio:
            PARNOR2SD::SetBounds(lo, hi);
            break;
        case 0 * 4 + kCorrelation:
            PARNOR2CORREL::SetBoundsTest(lo, hi);
            break;
        case 0 * 4 + kSlope:
            PARNOR2REGRESS::SetBoundsTest(lo, hi);
            break;
        case 1 * 4 + kMean:
            PARNOR2MEAN::SetBoundsPoint(lo, hi);
            break;
        case 1 * 4 + kSlope:
            PARNOR2REGRESS::SetBoundsPoint(lo, hi);
            break;
        case 2 * 4 + kMean:
            PARNOR2MEAN::SetBoundsCI(lo, hi);
            break;
        case 2 * 4 + kSlope:
            PARNOR2REGRESS::SetBoundsCI(lo, hi);
            break;
        // Without a case the caller's lo and hi stay as they came in; the correlation interval is
        // solved within that range.
        default:
            break;
    }
}

// Returns the residual whose zero the search looks for, so its cases must cover the same
// combinations as SetParList: a listed analysis without a case here would give 0 and look solved
// at any value.
double Evaluate() {
    switch (Kind() * 4 + ItemOf()) {
        case 0 * 4 + kMean:
            return PARNOR2MEAN::EvaluateTest();
        case 0 * 4 + kSdRatio:
            return PARNOR2SD::Evaluate();
        case 0 * 4 + kCorrelation:
            return PARNOR2CORREL::EvaluateTest();
        case 0 * 4 + kSlope:
            return PARNOR2REGRESS::EvaluateTest();
        case 1 * 4 + kMean:
            return PARNOR2MEAN::EvaluatePoint();
        case 1 * 4 + kSlope:
            return PARNOR2REGRESS::EvaluatePoint();
        case 2 * 4 + kMean:
            return PARNOR2MEAN::EvaluateCI();
        case 2 * 4 + kCorrelation:
            return PARNOR2CORREL::EvaluateCI();
        case 2 * 4 + kSlope:
            return PARNOR2REGRESS::EvaluateCI();
        default:
            return 0;
    }
}

void Register() {
    SELLIST::RegisterProcedure("PARNOR2.Setup", &Setup);
    SELLIST::RegisterProcedure("PARNOR2.SetParList", &SetParList);
    SELLIST::RegisterProcedure("PARNOR2.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("PARNOR2.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("PARNOR2.Evaluate", &Evaluate);
    // The specialised modules add their own entries, so registering this module is enough to make
    // the whole family known. TESTEXPLOC, used above for one check, is not registered from here.
    PARNOR2MEAN::Register();
    PARNOR2SD::Register();
    PARNOR2CORREL::Register();
    PARNOR2REGRESS::Register();
}

}  // namespace PARNOR2
