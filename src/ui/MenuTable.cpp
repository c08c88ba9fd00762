/*
 * Holds the program's whole menu as one flat constant table and answers lookups in it by scanning.
 * The tree is not stored with links: a row's place in the table together with its depth says what
 * it hangs under, so the order of the rows is part of the data. Rows are addressed by position,
 * which Find and FindCode deliver, Parent climbs from and Rows lets a caller index; -1 stands for
 * no row throughout. TitleOf joins these steps, going from a menu code to its row and up through
 * the parents to a readable title. Nothing is ever modified, so no call order is needed.
 */
#include "ui/MenuTable.h"

#include <string>
#include <vector>

#include "platform/Runtime.h"

namespace MenuTable {

namespace {

using enum Kind;
// Stands in each row that carries no menu code, which here is every row whose kind is not Test. A
// missing code cannot be recognised by comparing with zero, because 0 is a real code: it belongs
// to "&Unpaired" under Student's t-test.
constexpr int NoCode = kNoCode;
// Also occurs on Test rows, for example those of codes 113 and 150, so a missing help id does not
// mean that an item cannot be chosen. Nor does a help id identify a row: 332 is shared by codes
// 405, 430, 440, 450 and 460. Lookups therefore go by array and index or by menu code, not by help
// id.
constexpr int NoHelp = kNoHelp;

// Array, index, depth, caption, menu code, help id, kind. The captions are the program's own
// texts, irregular blanks and spellings included ("Chi-s&quare test ", "&Muliplicative Model").
// Top-level items are single items: their index is -1.
// clang-format off
constexpr Row kRows[] = {
    {"mnuFileHead",        -1,  0, "  &File ",                                           NoCode, 100,    Top},
    {"mnuFile",            0,   1, "New &Calculation",                                   NoCode, 101,    Command},
    {"mnuFile",            1,   1, "New &Table",                                         NoCode, 102,    Command},
    {"mnuFile",            2,   1, "New &Graph",                                         NoCode, 103,    Command},
    {"mnuFile",            3,   1, "New &Monte Carlo Simulation",                        NoCode, 104,    Command},
    {"mnuFile",            4,   1, "-",                                                  NoCode, NoHelp, Separator},
    {"mnuFile",            5,   1, "&Open Analysis",                                     NoCode, 106,    Command},
    {"mnuFile",            7,   1, "Save &Analysis",                                     NoCode, 109,    Command},
    {"mnuFile",            8,   1, "-",                                                  NoCode, NoHelp, Separator},
    {"mnuFile",            9,   1, "&Print Output",                                      NoCode, 110,    Command},
    {"mnuFile",            10,  1, "Cop&y Output",                                       NoCode, 111,    Command},
    {"mnuFile",            11,  1, "&Save Output",                                       NoCode, 112,    Command},
    {"mnuFile",            12,  1, "-",                                                  NoCode, NoHelp, Separator},
    {"mnuFile",            13,  1, "E&xit",                                              NoCode, 113,    Command},

    {"mnuTestProc",        -1,  0, "&Parametric Tests",                                  NoCode, 300,    Top},
    {"mnuTest",            0,   1, "&Student's t-test",                                  NoCode, NoHelp, Head},
    {"mnuStudent",         0,   2, "&Unpaired",                                          0,      301,    Test},
    {"mnuStudent",         1,   2, "&Paired",                                            1,      302,    Test},
    {"mnuTest",            10,  1, "&ANOVA",                                             NoCode, NoHelp, Head},
    {"mnuANOVA",           0,   2, "&One-way, fixed effects",                            10,     303,    Test},
    {"mnuANOVA",           1,   2, "&Two-way, fixed effects",                            11,     304,    Test},
    {"mnuANOVA",           2,   2, "T&hree-way, fixed effects, additive",                12,     305,    Test},
    {"mnuANOVA",           3,   2, "-",                                                  NoCode, NoHelp, Separator},
    {"mnuANOVA",           4,   2, "&Single Latin Square",                               14,     307,    Test},
    {"mnuANOVA",           5,   2, "&Replicated Latin Squares",                          15,     308,    Test},
    {"mnuANOVA",           6,   2, "R&eplicated Latin Squares, block factor",            16,     309,    Test},
    {"mnuANOVA",           7,   2, "-",                                                  NoCode, NoHelp, Separator},
    {"mnuANOVA",           8,   2, "Randomized &Blocks, one factor",                     18,     311,    Test},
    {"mnuANOVA",           9,   2, "Randomized Blocks, two &factors",                    19,     312,    Test},
    {"mnuTest",            20,  1, "A&NOVA Repeated Measures",                           NoCode, NoHelp, Head},
    {"mnuANOVAREP",        0,   2, "&One within factor",                                 20,     313,    Test},
    {"mnuANOVAREP",        1,   2, "One &within, one between factor",                    21,     314,    Test},
    {"mnuTest",            30,  1, "MANOVA &Hotelling's T2",                             NoCode, NoHelp, Head},
    {"mnuMANOVA",          0,   2, "&One group",                                         30,     315,    Test},
    {"mnuMANOVA",          1,   2, "&Two groups",                                        31,     316,    Test},
    {"mnuTest",            40,  1, "MANOVA Repeated Meas&ures",                          NoCode, NoHelp, Head},
    {"mnuMANOVAREP",       0,   2, "&One within factor",                                 40,     317,    Test},
    {"mnuMANOVAREP",       1,   2, "One &within, one between factor",                    41,     318,    Test},
    {"mnuTest",            50,  1, "AN&COVA",                                            50,     431,    Test},
    {"mnuTest",            60,  1, "-",                                                  NoCode, NoHelp, Separator},
    {"mnuTest",            70,  1, "&McNemar test",                                      70,     321,    Test},
    {"mnuTest",            80,  1, "Pair&ed Proportions test",                           80,     421,    Test},
    {"mnuTest",            90,  1, "Stuart-Ma&xwell test",                               90,     406,    Test},
    {"mnuTest",            100, 1, "&Fisher's Exact test",                               100,    320,    Test},
    {"mnuTest",            110, 1, "Chi-s&quare test ",                                  NoCode, NoHelp, Head},
    {"mnuChi2",            0,   2, "1 x C table, &Goodness Of Fit",                      110,    323,    Test},
    {"mnuChi2",            1,   2, "2 x 2 table, Two &Proportions",                      111,    322,    Test},
    {"mnuChi2",            2,   2, "R x C table, &Homogeneity",                          112,    323,    Test},
    {"mnuChi2",            3,   2, "R x C table, &Independence",                         113,    NoHelp, Test},
    {"mnuTest",            120, 1, "Mantel-Haens&zel test",                              120,    324,    Test},
    {"mnuTest",            130, 1, "&Cochran-Armitage Trend test",                       130,    325,    Test},
    {"mnuTest",            140, 1, "-",                                                  NoCode, NoHelp, Separator},
    {"mnuTest",            150, 1, "&Exponential Survival (MLE)",                        NoCode, NoHelp, Head},
    {"mnuExpML",           0,   2, "Hazard Difference test (&Lachin - Foulkes)",         150,    NoHelp, Test},
    {"mnuExpML",           1,   2, "Hazard Ratio test (&George - Desu)",                 151,    NoHelp, Test},
    {"mnuExpML",           2,   2, "Hazard Ratio test (&Rubenstein et. al.)",            152,    NoHelp, Test},
    {"mnuTest",            160, 1, "-",                                                  NoCode, NoHelp, Separator},
    {"mnuTest",            170, 1, "L&inear Regression",                                 NoCode, NoHelp, Head},
    {"mnuLinReg",          0,   2, "&Simple",                                            170,    355,    Test},
    {"mnuLinReg",          1,   2, "&Multiple",                                          171,    356,    Test},
    {"mnuTest",            180, 1, "Logis&tic Regression",                               NoCode, NoHelp, Head},
    {"mnuLogReg",          0,   2, "&Continuous covariate",                              180,    357,    Test},
    {"mnuLogReg",          1,   2, "&Binary covariate",                                  181,    358,    Test},
    {"mnuTest",            190, 1, "&Poisson Regression",                                NoCode, NoHelp, Head},
    {"mnuPoissReg",        0,   2, "&Continuous covariate",                              190,    359,    Test},
    {"mnuPoissReg",        1,   2, "&Binary covariate",                                  191,    360,    Test},
    {"mnuTest",            200, 1, "-",                                                  NoCode, NoHelp, Separator},
    {"mnuTest",            210, 1, "Pearson's Co&rrelation test",                        210,    362,    Test},
    {"mnuTest",            220, 1, "-",                                                  NoCode, NoHelp, Separator},
    {"mnuTest",            230, 1, "T&wo-way Crossover Design",                          NoCode, NoHelp, Head},
    {"mnuTwoXO",           0,   2, "&Additive Model",                                    230,    370,    Test},
    {"mnuTwoXO",           1,   2, "&Muliplicative Model",                               231,    371,    Test},
    {"mnuTest",            240, 1, "General Crossover &Design",                          NoCode, NoHelp, Head},
    {"mnuGenXO",           0,   2, "&Additive Model",                                    240,    372,    Test},
    {"mnuGenXO",           1,   2, "&Multiplicative Model",                              241,    373,    Test},
    {"mnuTest",            250, 1, "-",                                                  NoCode, NoHelp, Separator},
    {"mnuTest",            260, 1, "&Goodness of Fit test",                              NoCode, NoHelp, Head},
    {"mnuGoF",             0,   2, "&Chi-square test",                                   NoCode, NoHelp, Head},
    {"mnuGoFChi2",         0,   3, "&Discrete Distribution",                             260,    387,    Test},
    {"mnuGoFChi2",         1,   3, "&Continuous Distribution",                           261,    388,    Test},
    {"mnuGoF",             1,   2, "&Kolmogorov-Smirnov test",                           263,    NoHelp, Test},

    {"mnuNonParProc",      -1,  0, "&Non-Parametric Tests",                              NoCode, 1400,   Top},
    {"mnuNonParTest",      300, 1, "&Wilcoxon-Mann-Whitney test",                        NoCode, NoHelp, Head},
    {"mnuMW",              0,   2, "&Continuous outcome",                                300,    342,    Test},
    {"mnuMW",              1,   2, "&Ordered categories",                                301,    343,    Test},
    {"mnuNonParTest",      310, 1, "&Nonparametric Location test",                       NoCode, NoHelp, Head},
    {"mnuNonParLoc",       0,   2, "&Normal Scores test",                                310,    344,    Test},
    {"mnuNonParLoc",       1,   2, "&Kruskal-Wallis test",                               311,    345,    Test},
    {"mnuNonParLoc",       2,   2, "&Jonckheere-Terpstra test",                          312,    NoHelp, Test},
    {"mnuNonParTest",      320, 1, "&Friedman's test",                                   320,    678,    Test},
    {"mnuNonParTest",      330, 1, "N&onparametric Scale test",                          NoCode, NoHelp, Head},
    {"mnuNonParScale",     0,   2, "&Siegel-Tukey test",                                 330,    346,    Test},
    {"mnuNonParScale",     1,   2, "&Ansari-Bradley test",                               331,    347,    Test},
    {"mnuNonParScale",     2,   2, "&Klotz test",                                        332,    348,    Test},
    {"mnuNonParScale",     3,   2, "&Mood test",                                         333,    349,    Test},
    {"mnuNonParScale",     4,   2, "&Conover test",                                      334,    350,    Test},
    {"mnuNonParTest",      340, 1, "&Kolmogorov-Smirnov two-sample test",                340,    412,    Test},
    {"mnuNonParTest",      350, 1, "S&avage test",                                       350,    351,    Test},
    {"mnuNonParTest",      360, 1, "Wilcoxon Sign&ed-rank test",                         360,    352,    Test},
    {"mnuNonParTest",      370, 1, "Sign &test",                                         370,    353,    Test},
    {"mnuNonParTest",      380, 1, "-",                                                  NoCode, NoHelp, Separator},
    {"mnuNonParTest",      390, 1, "&Life Table test (Mantel-Haenszel)",                 NoCode, NoHelp, Head},
    {"mnuLifeTable",       0,   2, "&Exponential distribution",                          390,    327,    Test},
    {"mnuLifeTable",       1,   2, "&Weibull distribution",                              391,    328,    Test},
    {"mnuLifeTable",       2,   2, "&Gamma distribution",                                392,    329,    Test},
    {"mnuLifeTable",       3,   2, "&Lognormal distribution",                            393,    330,    Test},
    {"mnuLifeTable",       4,   2, "&Piecewise Exponential distribution",                394,    331,    Test},
    {"mnuNonParTest",      400, 1, "&Log-rank test",                                     NoCode, NoHelp, Head},
    {"mnuLogRankApproach", 0,   2, "&Non-Parametric Approach",                           NoCode, NoHelp, Head},
    {"mnuLogRankPropHaz",  0,   3, "Proportional Hazards (&Schoenfeld)",                 400,    NoHelp, Test},
    {"mnuLogRankPropHaz",  1,   3, "Proportional Hazards (&Freedman)",                   401,    NoHelp, Test},
    {"mnuLogRankApproach", 1,   2, "&Parametric Approach",                               NoCode, NoHelp, Head},
    {"mnuLogRankExp",      0,   3, "Hazard approach (&Lachin - Foulkes)",                402,    NoHelp, Test},
    {"mnuLogRankExp",      1,   3, "LOG(Hazard) approach (&George - Desu)",              403,    NoHelp, Test},
    {"mnuLogRankExp",      2,   3, "LOG(Hazard) approach (&Rubenstein et. al.)",         404,    NoHelp, Test},
    {"mnuLogRankApproach", 2,   2, "&Monte Carlo Simulation",                            NoCode, NoHelp, Head},
    {"mnuLogRankMonte",    0,   3, "&Exponential distribution",                          405,    332,    Test},
    {"mnuLogRankMonte",    1,   3, "&Weibull distribution",                              406,    333,    Test},
    {"mnuLogRankMonte",    2,   3, "&Gamma distribution",                                407,    334,    Test},
    {"mnuLogRankMonte",    3,   3, "&Lognormal distribution",                            408,    335,    Test},
    {"mnuLogRankMonte",    4,   3, "&Piecewise Exponential distribution",                409,    336,    Test},
    {"mnuNonParTest",      410, 1, "Non-&inferiority Log-rank test",                     410,    502,    Test},
    {"mnuNonParTest",      420, 1, "&Stratified Log-rank test",                          NoCode, NoHelp, Head},
    {"mnuLogRankStrat",    0,   2, "&Non-Parametric Approach",                           420,    NoHelp, Test},
    {"mnuLogRankStrat",    1,   2, "&Parametric Approach",                               NoCode, NoHelp, Head},
    {"mnuLogRankExpStrat", 0,   3, "Hazard approach (&Lachin - Foulkes)",                421,    NoHelp, Test},
    {"mnuLogRankExpStrat", 1,   3, "LOG(Hazard) approach (&George - Desu)",              422,    NoHelp, Test},
    {"mnuLogRankExpStrat", 2,   3, "LOG(Hazard) approach (&Rubenstein et. al.)",         423,    NoHelp, Test},
    {"mnuLogRankStrat",    2,   2, "&Monte Carlo Simulation",                            424,    NoHelp, Test},
    {"mnuNonParTest",      430, 1, "&Gehan-Wilcoxon test",                               NoCode, NoHelp, Head},
    {"mnuGeWilc",          0,   2, "&Exponential distribution",                          430,    332,    Test},
    {"mnuGeWilc",          1,   2, "&Weibull distribution",                              431,    333,    Test},
    {"mnuGeWilc",          2,   2, "&Gamma distribution",                                432,    334,    Test},
    {"mnuGeWilc",          3,   2, "&Lognormal distribution",                            433,    335,    Test},
    {"mnuGeWilc",          4,   2, "&Piecewise Exponential distribution",                434,    336,    Test},
    {"mnuNonParTest",      440, 1, "Cox-&Mantel test",                                   NoCode, NoHelp, Head},
    {"mnuCoxMant",         0,   2, "&Exponential distribution",                          440,    332,    Test},
    {"mnuCoxMant",         1,   2, "&Weibull distribution",                              441,    333,    Test},
    {"mnuCoxMant",         2,   2, "&Gamma distribution",                                442,    334,    Test},
    {"mnuCoxMant",         3,   2, "&Lognormal distribution",                            443,    335,    Test},
    {"mnuCoxMant",         4,   2, "&Piecewise Exponential distribution",                444,    336,    Test},
    {"mnuNonParTest",      450, 1, "&Cox F-test",                                        NoCode, NoHelp, Head},
    {"mnuCoxF",            0,   2, "&Exponential distribution",                          450,    332,    Test},
    {"mnuCoxF",            1,   2, "&Weibull distribution",                              451,    333,    Test},
    {"mnuCoxF",            2,   2, "&Gamma distribution",                                452,    334,    Test},
    {"mnuCoxF",            3,   2, "&Lognormal distribution",                            453,    335,    Test},
    {"mnuCoxF",            4,   2, "&Piecewise Exponential distribution",                454,    336,    Test},
    {"mnuNonParTest",      460, 1, "&Peto and Peto's Generalised Wilcoxon test",         NoCode, NoHelp, Head},
    {"mnuPetoPeto",        0,   2, "&Exponential distribution",                          460,    332,    Test},
    {"mnuPetoPeto",        1,   2, "&Weibull distribution",                              461,    333,    Test},
    {"mnuPetoPeto",        2,   2, "&Gamma distribution",                                462,    334,    Test},
    {"mnuPetoPeto",        3,   2, "&Lognormal distribution",                            463,    335,    Test},
    {"mnuPetoPeto",        4,   2, "&Piecewise Exponential distribution",                464,    336,    Test},
    {"mnuNonParTest",      470, 1, "Co&x Regression",                                    NoCode, NoHelp, Head},
    {"mnuCoxRegr",         0,   2, "&Continuous covariate",                              470,    359,    Test},
    {"mnuCoxRegr",         1,   2, "&Binary covariate",                                  471,    360,    Test},
    {"mnuNonParTest",      480, 1, "-",                                                  NoCode, NoHelp, Separator},
    {"mnuNonParTest",      490, 1, "Rank Co&rrelation test",                             NoCode, NoHelp, Head},
    {"mnuCorrel",          0,   2, "&Spearman's Rank Correlation rho",                   490,    363,    Test},
    {"mnuCorrel",          1,   2, "&Kendall's Rank Correlation tau",                    491,    364,    Test},
    {"mnuNonParTest",      500, 1, "-",                                                  NoCode, NoHelp, Separator},
    {"mnuNonParTest",      510, 1, "Reliabilit&y test",                                  NoCode, NoHelp, Head},
    {"mnuReliab",          0,   2, "&Intraclass Correlation Coefficient",                510,    365,    Test},
    {"mnuReliab",          1,   2, "&Cronbach's Alpha",                                  511,    366,    Test},
    {"mnuReliab",          2,   2, "Intraclass &Kappa",                                  512,    367,    Test},
    {"mnuReliab",          3,   2, "Co&hen's Kappa",                                     NoCode, NoHelp, Head},
    {"mnuCohen",           0,   3, "&Dichotomous Rating",                                513,    NoHelp, Test},
    {"mnuCohen",           1,   3, "&General Rating",                                    514,    NoHelp, Test},
    {"mnuReliab",          4,   2, "&Lin's Concordance Coefficient",                     515,    368,    Test},

    {"mnuGroupSeqProc",    -1,  0, "&Group Sequential Tests",                            NoCode, 600,    TopInTitle},
    {"mnuGroupSeqTest",    600, 1, "&Normal Distribution Means",                         NoCode, NoHelp, Head},
    {"mnuGrpSeqNorm",      0,   2, "&Design",                                            600,    NoHelp, Test},
    {"mnuGrpSeqNorm",      1,   2, "&Conditional Power",                                 601,    NoHelp, Test},
    {"mnuGrpSeqNorm",      2,   2, "&Predictive Power",                                  602,    NoHelp, Test},
    {"mnuGroupSeqTest",    620, 1, "&Test of Proportions",                               NoCode, NoHelp, Head},
    {"mnuGrpSeqProp",      0,   2, "&Design",                                            620,    NoHelp, Test},
    {"mnuGrpSeqProp",      1,   2, "&Conditional Power",                                 621,    NoHelp, Test},
    {"mnuGrpSeqProp",      2,   2, "&Predictive Power",                                  622,    NoHelp, Test},
    {"mnuGroupSeqTest",    630, 1, "&Logrank test",                                      NoCode, NoHelp, Head},
    {"mnuGrpSeqSurv",      0,   2, "&Design",                                            630,    NoHelp, Test},
    {"mnuGrpSeqSurv",      1,   2, "&Conditional Power",                                 631,    NoHelp, Test},
    {"mnuGrpSeqSurv",      2,   2, "&Predictive Power",                                  632,    NoHelp, Test},

    {"mnuMultCompProc",    -1,  0, "&Multiple Comparisons",                              NoCode, 700,    TopInTitle},
    {"mnuMultCompTest",    700, 1, "&ANOVA",                                             NoCode, NoHelp, Head},
    {"mnuANOVAMultTest",   0,   2, "&Comparison With a Control",                         700,    NoHelp, Test},
    {"mnuANOVAMultTest",   1,   2, "&All-Pairwise Comparisons",                          701,    NoHelp, Test},
    {"mnuANOVAMultTest",   2,   2, "&Test of Each Mean",                                 702,    NoHelp, Test},
    {"mnuANOVAMultTest",   3,   2, "&Linear Combinations of the Means",                  703,    NoHelp, Test},
    {"mnuMultCompTest",    710, 1, "&Multivariate Normal Distribution",                  NoCode, NoHelp, Head},
    {"mnuMultNormTest",    0,   2, "&Comparison With a Control",                         710,    NoHelp, Test},
    {"mnuMultNormTest",    1,   2, "&All-Pairwise Comparisons",                          711,    NoHelp, Test},
    {"mnuMultNormTest",    2,   2, "&Test of Each Mean",                                 712,    NoHelp, Test},
    {"mnuMultNormTest",    3,   2, "&Linear Combinations of the Means",                  713,    NoHelp, Test},
    {"mnuMultCompTest",    720, 1, "-",                                                  NoCode, NoHelp, Separator},
    {"mnuMultCompTest",    730, 1, "ANOVA, &Confidence Intervals",                       NoCode, NoHelp, Head},
    {"mnuANOVACI",         0,   2, "&Comparison With a Control",                         730,    NoHelp, Test},
    {"mnuANOVACI",         1,   2, "&All-Pairwise Comparisons",                          731,    NoHelp, Test},
    {"mnuANOVACI",         2,   2, "Comparison With the &Best",                          732,    NoHelp, Test},

    {"mnuEqivNIProc",      -1,  0, "&Equivalence/Non-inferiority",                       NoCode, 500,    Top},
    {"mnuEquivNICI",       800, 1, "&Equivalence, Confidence Interval",                  NoCode, NoHelp, Head},
    {"mnuEquivCI",         0,   2, "&Difference of Means. t-distribution",               800,    375,    Test},
    {"mnuEquivCI",         1,   2, "&Ratio of Medians. Lognormal distribution",          801,    376,    Test},
    {"mnuEquivCI",         2,   2, "Difference of Proportions. &Binomial distribution",  802,    377,    Test},
    {"mnuEquivCI",         3,   2, "Difference of &Paired Proportions",                  803,    NoHelp, Test},
    {"mnuEquivCI",         4,   2, "Comparison of &Survival, Exponential distribution",  804,    378,    Test},
    {"mnuEquivNICI",       810, 1, "&Bioequivalence, Two-way Crossover Design",          NoCode, NoHelp, Head},
    {"mnuBioEquiv",        0,   2, "&Test approach",                                     810,    379,    Test},
    {"mnuBioEquiv",        1,   2, "&Confidence interval approach",                      811,    380,    Test},
    {"mnuEquivNICI",       820, 1, "-",                                                  NoCode, NoHelp, Separator},
    {"mnuEquivNICI",       830, 1, "&Non-inferiority, Confidence Interval",              NoCode, NoHelp, Head},
    {"mnuNonInf",          0,   2, "&Difference of Means. t-distribution",               830,    382,    Test},
    {"mnuNonInf",          1,   2, "&Ratio of Medians. Lognormal distribution",          831,    383,    Test},
    {"mnuNonInf",          2,   2, "Difference of Proportions. &Binomial distribution",  832,    384,    Test},
    {"mnuNonInf",          3,   2, "Difference of &Paired Proportions.",                 833,    NoHelp, Test},
    {"mnuNonInf",          4,   2, "Comparison of &Survival, Exponential distribution",  834,    385,    Test},

    {"mnuParProc",         -1,  0, "&Distribution Parameters",                           NoCode, 800,    Top},
    {"mnuPar",             0,   1, "&Normal Distribution",                               NoCode, 801,    Command},
    {"mnuPar",             1,   1, "&Lognormal Distribution",                            NoCode, 802,    Command},
    {"mnuPar",             2,   1, "&Exponential Distribution",                          NoCode, 803,    Command},
    {"mnuPar",             3,   1, "-",                                                  NoCode, NoHelp, Separator},
    {"mnuPar",             4,   1, "&Binomial Distribution",                             NoCode, 805,    Command},
    {"mnuPar",             5,   1, "&Hypergeometric Distribution",                       NoCode, 806,    Command},
    {"mnuPar",             6,   1, "&Poisson Distribution",                              NoCode, 807,    Command},
    {"mnuPar",             7,   1, "-",                                                  NoCode, NoHelp, Separator},
    {"mnuPar",             8,   1, "&Finite Population",                                 NoCode, 809,    Command},
    {"mnuPar",             9,   1, "-",                                                  NoCode, NoHelp, Separator},
    {"mnuPar",             10,  1, "Bi&variate Normal Distribution",                     NoCode, 811,    Command},

    {"mnuGetInfoHead",     -1,  0, "&Current Analysis",                                  NoCode, 950,    Top},
    {"mnuGetInfo",         0,   1, "&Description",                                       NoCode, NoHelp, Command},
    {"mnuGetInfo",         1,   1, "&Parameters",                                        NoCode, NoHelp, Command},
    {"mnuGetInfo",         2,   1, "&Example",                                           NoCode, NoHelp, Command},
    {"mnuGetInfo",         3,   1, "&Summary Statement",                                 NoCode, NoHelp, Command},
    {"mnuGetInfo",         4,   1, "Distribution &Graph",                                NoCode, NoHelp, Command},

    {"mnuHelpHead",        -1,  0, "&Help",                                              NoCode, 1100,   Top},
    {"mnuHelp",            0,   1, "&Contents",                                          NoCode, NoHelp, Command},
    {"mnuHelp",            1,   1, "&Search for Help on...",                             NoCode, NoHelp, Command},
    {"mnuHelp",            2,   1, "-",                                                  NoCode, NoHelp, Separator},
    {"mnuHelp",            3,   1, "&About...",                                          NoCode, NoHelp, Command},

    {"mnuOutput",          -1,  0, "Output",                                             NoCode, NoHelp, Popup},
    {"mnuOutputOption",    1,   1, "&Save Analysis",                                     NoCode, NoHelp, Command},
    {"mnuOutputOption",    2,   1, "-",                                                  NoCode, NoHelp, Separator},
    {"mnuOutputOption",    3,   1, "&Print Output",                                      NoCode, NoHelp, Command},
    {"mnuOutputOption",    4,   1, "&Copy Output",                                       NoCode, NoHelp, Command},
    {"mnuOutputOption",    5,   1, "S&ave Output",                                       NoCode, NoHelp, Command},
};
// clang-format on

}  // namespace

// Gives the rows in menu order, every item before the items beneath it. Positions returned by
// Find, FindCode and Parent are subscripts into this span. They shift when a row is inserted
// further up, so a position is good for use within a run but not as a lasting number for an item;
// array with index, or the menu code, serves for that.
std::span<const Row> Rows() {
    // The span only refers to the table and copies nothing. The table has static storage, so the
    // span and references to its rows stay valid for as long as the program runs.
    return kRows;
}

// Returns the table position of a menu item from its array name and its index within that array.
// The index is the number written in the row and not a count of rows: Find("mnuTest", 10) gives
// 18, the "&ANOVA" head, after the 14 rows of the File menu, the "&Parametric Tests" row and the
// three rows of Student's t-test. A top-level item is found with index -1, as in
// Find("mnuTestProc", -1), which gives 14.
int Find(std::string_view array, int index) {
    // Both parts are needed for a match, since many arrays have an index 0 and every top-level row
    // has index -1. The pair occurs once in the table, so the first hit is the only one; a
    // duplicated pair would leave the later row unreachable through this method. The integer is
    // compared first, which spares the text comparison for most rows. The name comparison is
    // exact, upper and lower case included. The size is cast to int because positions are signed,
    // leaving room for -1.
    for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i)
        if (kRows[i].Index == index && array == kRows[i].Array) return i;
    // Reached for an unknown array name and also for a gap in an array's numbering: mnuFile goes
    // from index 5 to 7, so Find("mnuFile", 6) ends here. The result has to be checked before it
    // is used as a subscript, though it may be handed to Parent as it is.
    return -1;
}

// Returns the table position of the test that has this menu code. Codes are a separate numbering
// from the indexes, even where the numbers agree: index 10 of mnuTest is the "&ANOVA" head at
// position 18, while code 10 is "&One-way, fixed effects" beneath it at position 19. The lookup
// relies on each code standing on one Test row only; with a repeated code the earlier row would
// win, and TitleOf would name the wrong test.
int FindCode(int code) {
    // The marker for a missing code stands on many rows and so can name no single one. It is
    // turned away here before the scan, which keeps the answer at -1 even if a Test row were ever
    // entered without a code.
    if (code == kNoCode) return -1;
    // The kind is checked along with the code, so heads, commands, separators and top-level rows
    // cannot be returned whatever stands in their code column. The codes have gaps and are no
    // subscripts, hence the scan: for code 0 it passes the File menu, the "&Parametric Tests" row
    // and the Student's t-test head and stops at position 16.
    for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i)
        if (kRows[i].kind == Test && kRows[i].MenuCode == code) return i;
    // Codes that no test has end here, including numbers inside a used range. In the ANOVA group,
    // for instance, the codes go from 12 to 14 and from 16 to 18, with a separator between them,
    // so 13 and 17 are not found. TitleOf turns this result into an empty title.
    return -1;
}

// Returns the position of the item that the row at pos hangs under, or -1 for a top-level row or a
// position outside the table. It is worked out from order and depth alone, so it holds only while
// each item's children directly follow it, one level deeper. Moving a row without its children, or
// giving it a wrong depth, silently attaches rows to another head and changes the titles built
// from them.
int Parent(int pos) {
    // Takes in the -1 of a failed Find or FindCode as well as a position past the end, so results
    // can be chained without a check in between. Without it the next statement would read outside
    // the table.
    if (pos < 0 || pos >= static_cast<int>(std::size(kRows))) return -1;
    // Depth is 0 for the top-level rows and reaches 3 in the deepest submenus, such as the two
    // log-rank entries for proportional hazards. From one row to the next it rises by at most one
    // but may fall by more, as from the last Cox-type submenu entry back to a top-level row.
    const int depth = kRows[pos].Depth;
    // Searching backwards, the first row with a smaller depth is the parent; rows of equal depth
    // are siblings and deeper ones belong to an earlier sibling. For "&Kolmogorov-Smirnov test"
    // (mnuGoF 1, depth 2) the scan skips the two mnuGoFChi2 rows of depth 3 and the sibling mnuGoF
    // 0 of depth 2, then stops at "&Goodness of Fit test" (mnuTest 260, depth 1). A forward search
    // would find the wrong head, because children stand after their parent.
    for (int i = pos - 1; i >= 0; --i)
        if (kRows[i].Depth < depth) return i;
    // A row of depth 0 always arrives here, since no row has a smaller depth. This is what ends
    // the climb in TitleOf when the top-level caption has been taken into the title.
    return -1;
}

// Builds the title of a test from the captions on the path down to it, outermost first and parted
// by commas. Code 402 gives "&Log-rank test, &Parametric Approach, Hazard approach (&Lachin -
// Foulkes)"; code 50, which sits directly in its menu, gives just "AN&COVA". The heads are needed
// because captions repeat: "&Exponential distribution" alone would fit several tests. Since the
// text comes straight from the table, editing a caption there changes the titles too.
std::string TitleOf(int code) {
    // Holds pointers to the caption texts in the table and not copies; these texts outlive the
    // call. The climb meets the captions in the opposite order to the title, so they are collected
    // first and joined afterwards.
    std::vector<const char*> captions;  // inner first
    // An unknown code starts with -1 and skips the loop altogether. Otherwise each round moves to
    // the parent, whose position is always smaller, so the climb must end: either at the break
    // below or when Parent returns -1 after a top-level row.
    for (int pos = FindCode(code); pos >= 0; pos = Parent(pos)) {
        const Row& row = kRows[pos];
        // Most top-level captions stay out of the title, so code 0 yields "&Student's t-test,
        // &Unpaired" without "&Parametric Tests" in front. The group-sequential and
        // multiple-comparison menus are marked TopInTitle and pass this test: code 600 yields
        // "&Group Sequential Tests, &Normal Distribution Means, &Design", which without the top
        // caption would not say that the design is a sequential one. The check has to come before
        // the caption is stored, or the unwanted caption would already be in the list.
        if (row.Depth == 0 && row.kind != TopInTitle) break;
        // For code 600 the list fills as "&Design", "&Normal Distribution Means", "&Group
        // Sequential Tests". The test's own caption is therefore always the first element and ends
        // up last in the title.
        captions.push_back(row.Caption);
    }
    // A caption's trailing blank ("Chi-s&quare test ") does not stand before the comma.
    std::string title;
    // Runs through the list from its end to turn the inner-first order round. With an empty list,
    // as for an unknown code, the body is not entered and the title stays empty.
    for (auto it = captions.rbegin(); it != captions.rend(); ++it) {
        // The comma is put in only when something already stands in the title, so there is none at
        // the front and none at the end. Trimming has to happen here, before the comma is added,
        // since afterwards the blank would no longer be at the end. Code 110 shows it:
        // "Chi-s&quare test " is trimmed and gets its comma, then the next caption follows, giving
        // "Chi-s&quare test, 1 x C table, &Goodness Of Fit". Commas inside a caption are kept, so
        // a title cannot be split back into its captions at the commas.
        if (!title.empty()) title = platform::RTrim(title) + ", ";
        // The caption goes in unchanged, with the ampersands that mark the access keys in the
        // menu. The last caption is not trimmed, because no further round follows it; this shows
        // nowhere at present, as no Test row has a caption ending in a blank.
        title += *it;
    }
    // An empty string means that no test has the code. A code that is found gives at least the
    // test's own caption, because Test rows lie below depth 0 and so never meet the break in the
    // first round.
    return title;
}

}  // namespace MenuTable
