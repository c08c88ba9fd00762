// The cells of a multiple-comparison data table that hold adjustment methods show the first ten
// characters of the method's name from the distribution lists.
#include <gtest/gtest.h>

#include <string>

#include "model/DIMGLOB.h"
#include "output/DIMPRINTCOPY_DataBlock.h"
#include "platform/Canvas.h"

namespace {

TEST(DataBlockMethods, CellsOfAComparisonTableNameTheirMethod) {
    ResetDimGlob();
    DIMPRINTCOPY::SetDistrDescriptionSource(nullptr);
    DIMGLOB.IsTestAnalysis = true;
    DIMGLOB.TestNo = 138;  // tests against a control after an analysis of variance
    DIMGLOB.IsMultComp = true;
    DIMGLOB.TableDerived = true;
    DIMGLOB.NoOfDataTables = 1;
    DIMGLOB.GridInt1[1] = 1;
    DIMGLOB.GridInt2[1] = 2;
    DIMGLOB.GridInt3[1] = 6;
    DIMGLOB.GridStr2[1] = "Methods";
    DIMGLOB.DataMat6.Redim(1, 2);
    DIMGLOB.DataMat6(1, 1) = 0;
    DIMGLOB.DataMat6(1, 2) = 3;
    platform::Canvas picture;
    DIMPRINTCOPY::DrawDataBlock(picture);
    bool weighted = false, dunnett = false;
    for (const platform::DrawOp& op : picture.Ops()) {
        if (op.kind != platform::DrawOp::Kind::Text) continue;
        weighted = weighted || op.text == "Weighted  ";
        dunnett = dunnett || op.text == "Dunnett";
    }
    EXPECT_TRUE(weighted);
    EXPECT_TRUE(dunnett);
}

}  // namespace
