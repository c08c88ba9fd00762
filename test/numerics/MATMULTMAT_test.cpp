/*
 * Checks the contrast matrix of successive differences, the transpose and the matrix product
 * against small results worked by hand. The tests chain them as a caller would: contrasts, their
 * transpose, then two products that carry a covariance matrix over to the differences. Results go
 * into arrays the caller has sized, with data from index 1. The values are small integers, so
 * equality is exact.
 */
#include "numerics/MATMULTMAT.h"

#include <gtest/gtest.h>

namespace {

using numerics::Matrix;

TEST(DiffContrasts, ColumnsContrastSuccessiveMeasurements) {
    Matrix c(4, 3);
    MATMULTMAT::DiffContrasts(c);
    const double expected[5][4] = {
        {0, 0, 0, 0}, {0, 1, 0, 0}, {0, -1, 1, 0}, {0, 0, -1, 1}, {0, 0, 0, -1}};
    // The loops start at 0 to show that row and column 0 stay zero.
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 3; ++j) EXPECT_EQ(c(i, j), expected[i][j]) << i << "," << j;

    Matrix one(1, 1);
    one(1, 1) = 5.0;
    MATMULTMAT::DiffContrasts(one);
    EXPECT_EQ(one(1, 1), 5.0);  // k < 2: nothing written
}

TEST(MatMult, ProductsOfVectorsAndMatrices) {
    // a = (1,2,3;4,5,6), b = (7,8;9,10;11,12): a b = (58,64;139,154) (hand product).
    Matrix a(2, 3), b(3, 2), c(2, 2);
    // One counter fills both factors row by row: a gets 1 to 6, b gets 7 to 12.
    int v = 1;
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 3; ++j) a(i, j) = v++;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 2; ++j) b(i, j) = v++;
    MATMULTMAT::MatMult(a, b, c, 2, 3, 2);
    EXPECT_EQ(c(1, 1), 58);
    EXPECT_EQ(c(1, 2), 64);
    EXPECT_EQ(c(2, 1), 139);
    EXPECT_EQ(c(2, 2), 154);

    // q = 1: matrix times column vector; m = 1: row vector times matrix.
    Matrix col(3, 1), out(2, 1);
    col(1, 1) = 1;
    col(2, 1) = 0;
    col(3, 1) = -1;
    MATMULTMAT::MatMult(a, col, out, 2, 3, 1);
    EXPECT_EQ(out(1, 1), -2);
    EXPECT_EQ(out(2, 1), -2);
    Matrix row(1, 2), rowOut(1, 3);
    // Row 1 minus row 2 of a: 1 - 4 = -3 and 3 - 6 = -3.
    row(1, 1) = 1;
    row(1, 2) = -1;
    MATMULTMAT::MatMult(row, a, rowOut, 1, 2, 3);
    EXPECT_EQ(rowOut(1, 1), -3);
    EXPECT_EQ(rowOut(1, 3), -3);
    EXPECT_EQ(rowOut(0, 0), 0);  // index 0 untouched
}

TEST(MatMult, ContrastTransformOfACovarianceMatrix) {
    // C'SC for k = 3 with S = diag(1,2,3): C' = (1,-1,0;0,1,-1), C'SC = (3,-2;-2,5) (by hand).
    Matrix c(3, 2), ct(2, 3), s(3, 3), cts(2, 3), ctsc(2, 2);
    MATMULTMAT::DiffContrasts(c);
    MATMULTMAT::Transpose(c, ct);
    EXPECT_EQ(ct(1, 2), -1);
    EXPECT_EQ(ct(2, 3), -1);
    s(1, 1) = 1;
    s(2, 2) = 2;
    s(3, 3) = 3;
    MATMULTMAT::MatMult(ct, s, cts, 2, 3, 3);
    MATMULTMAT::MatMult(cts, c, ctsc, 2, 3, 2);
    EXPECT_EQ(ctsc(1, 1), 3);
    EXPECT_EQ(ctsc(1, 2), -2);
    EXPECT_EQ(ctsc(2, 1), -2);
    EXPECT_EQ(ctsc(2, 2), 5);
}

TEST(MatMult, CountsBeyondTheArraysWriteNothing) {
    Matrix a(2, 2), b(2, 2), c(1, 1);
    // The full product would have 2 * 2 = 4 in its first element, so a partial write would show.
    a(1, 1) = b(1, 1) = 2;
    MATMULTMAT::MatMult(a, b, c, 2, 2, 2);  // c holds only one row and column
    EXPECT_EQ(c(1, 1), 0);
}

// Writing straight into a would spoil later sums: once a(1,1) becomes 2, a(1,2) would come out as
// 2 * 1 + 2 * 0 = 2 instead of 1.
TEST(MatMult, ProductIntoOneOfItsFactors) {
    Matrix a(2, 2), b(2, 2);
    a(1, 1) = 1, a(1, 2) = 2, a(2, 1) = 3, a(2, 2) = 4;
    b(1, 1) = 0, b(1, 2) = 1, b(2, 1) = 1, b(2, 2) = 0;
    MATMULTMAT::MatMult(a, b, a, 2, 2, 2);  // swaps the columns of a
    EXPECT_EQ(a(1, 1), 2);
    EXPECT_EQ(a(1, 2), 1);
    EXPECT_EQ(a(2, 1), 4);
    EXPECT_EQ(a(2, 2), 3);
}

}  // namespace
